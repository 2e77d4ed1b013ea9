#pragma once

/// The content files that are synced like packages but never mounted.
namespace SpecialFiles {

inline constexpr const char* Scripts = "lua";
inline constexpr const char* ResourceMaps = "resmap";
inline constexpr const char* Manifest = "assetbundle";
inline constexpr const char* UpdateScreen = "update";
/// The entry of the package `Scripts` that pairs each script's entry with its path as its author spelt it, a line
/// "entry\tpath" for each. Entries are in lower case, but errors should name the file that the author knows.
inline constexpr const char* ScriptPaths = ".paths";
/// The one asset in the bundle `Manifest`.
inline constexpr const char* ManifestAsset = "AssetBundleManifest";

} // namespace SpecialFiles

/// Where the app package and the data folder keep content files.
inline constexpr const char* ContentFolder = "kiv2/";
