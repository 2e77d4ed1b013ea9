# The open libraries under the engine layer, as one target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(Packaged REQUIRED IMPORTED_TARGET
    luajit protobuf bullet sdl2 egl glesv2 freetype2 harfbuzz icu-uc libpcre2-8 openal sndfile theoradec theoraenc
    vorbis ogg libsodium nettle zlib libdeflate libcurl fmt stb tbb)

add_library(libraries INTERFACE)
target_link_libraries(libraries INTERFACE
    # Named by archive: the modules' pkg-config files would link another Lua interpreter.
    -l:liblua5.1-cjson.a -l:liblua5.1-lpeg.a -l:liblua5.1-socket.a -l:liblua5.1-mime.a -l:liblua5.1-filesystem.a
    PkgConfig::Packaged Recast Detour DetourCrowd tinygltf Threads::Threads ${CMAKE_DL_LIBS})
