// The modules the build makes load with the module reader, every resource in
// bounds; the program's embedded resources hold its title and window class.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/resource_module.h"
#include "resources/program_resources.h"

TEST(BuiltModules, LoadWithTheReader) {
  struct Module {
    const char* Name;
    bool Required;
  } modules[] = {{"zqlangceENG.dll", true}, {"ZQWAVE.DLL", false}, {"ZQPLUG01.DLL", false}};
  for (const Module& mod : modules) {
    std::string path = std::string(ZQ_BIN_DIR) + "/" + mod.Name;
    if (!mod.Required && !std::filesystem::exists(path)) continue;
    SCOPED_TRACE(path);
    ModuleLoadResult result = ModuleFileMissing;
    ResourceModulePtr m(LoadResourceModuleFile(path, &result));
    ASSERT_TRUE(m);
    EXPECT_EQ(result, ModuleLoaded);
    for (size_t i = 0; i < CountModuleResources(m.get()); ++i) {
      uint32_t type = 0, id = 0;
      ResourceData d;
      EXPECT_TRUE(ModuleResourceAt(m.get(), i, &type, &id, &d)) << "entry " << i;
    }
  }
}

TEST(BuiltModules, ProgramResourcesHoldTitleAndClass) {
  const ResourceModule* m = ProgramResources();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m, ProgramResources());  // loaded once
  EXPECT_EQ(ModuleString(m, 1), u"Zanquil Mah Jong");
  EXPECT_EQ(ModuleString(m, 3), u"Zanquil");
}
