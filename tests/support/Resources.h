#pragma once

#include "content/resources/ResModuleUtility.h"
#include "content/resources/ResourceManager.h"
#include "tests/support/EngineTest.h"

namespace Testing {

/// Makes files loadable by resource key, through the real ResourceManager, which it creates when there is none.
/// A file's key is its name without endings: {"Shot.template.json", ...} is the template "Shot", {"WeaponDB.json", ...}
/// the object "WeaponDB". Each call adds one bundle, whose files can name each other as "@name".
Ref<ResourceManager> ProvideResources(const EngineTest::Files& files);
/// The same for bundles with names of the form "package/bundle".
Ref<ResourceManager> ProvideBundles(const std::map<std::string, EngineTest::Files>& bundles);

} // namespace Testing
