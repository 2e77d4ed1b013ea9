/*
 * Runs the publishing tools over a small game source in a temporary folder and judges them by the
 * files they leave. The fixture already holds a server tree and an app package made from that
 * source at revision 1; a test changes the source, publishes a higher revision and compares whole
 * folders, single files or the text of the exception. A publish that raises must leave the server
 * tree byte for byte as it was.
 */
#include "content/publishing/Commands.h"
#include "engine/core/Files.h"
#include "engine/graphics/Texture2D.h"
#include "tests/support/PublishedGame.h"

namespace {

namespace fs = std::filesystem;
using Engine::Files::ReadText;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;
using testing::ThrowsMessage;

class ContentTool : public Testing::PublishedGame {
public:
    // Maps the path of each regular file, relative to the folder, to its contents, so equal trees
    // have the same files with the same bytes. Empty folders do not show. The map is sorted by
    // path, hence the order of the ElementsAre lists below.
    std::map<std::string, std::string> Tree(const std::string& folder) const
    {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(TempPath(folder)))
            if (entry.is_regular_file())
                files[entry.path().lexically_relative(TempPath(folder))] = *ReadText(entry.path());
        return files;
    }
};

TEST_F(ContentTool, UnchangedFilesKeepTheirRevisionAndChangedOnesGetPatches)
{
    // Pkg, not Cur, becomes the published Cur: 110 is given here and 120 is expected below. Rec is
    // absent and comes out as 0, and Res is the published revision.
    WriteFile("source/version.txt", "Pkg=120\nMin=100\nCur=110\nShopURL=market://game");
    WriteFile("source/base/data/BaseText.txt", "second");
    Publish(2);
    WriteFile("source/base/data/BaseText.txt", "third");
    WriteFile("source/update/Hint.txt", "new");
    Publish(5);

    // base changed at 2 and again at 5, so it comes whole and with a patch from each of its
    // earlier revisions, 1 and 2. maps has not changed and is not in this folder at all.
    EXPECT_THAT(Tree("server/ob/android/5"), ElementsAre(Key("base"), Key("base_patch_1_5"), Key("base_patch_2_5"),
                                                         Key("filelist.txt"), Key("update")));
    EXPECT_EQ(ListOf(5)->Find("maps")->Rev, 1);
    EXPECT_EQ(ReadText(ServerPath("version.txt")), "Min=100\nRec=0\nCur=120\nRes=5\nShopURL=market://game\n");

    // An unchanged source may be published again under the same revision. Once WriteRevision has
    // changed the source, 5 is refused for its contents and 4 for being lower than the latest.
    const auto published = Tree("server");
    Publish(5);
    WriteRevision(6);
    EXPECT_THAT([&] { Publish(5); }, ThrowsMessage<std::exception>(HasSubstr("differs from the published revision 5")));
    EXPECT_THAT([&] { Publish(4); }, ThrowsMessage<std::exception>(HasSubstr("5 is already published")));
    EXPECT_THROW(BuildApp(5), std::exception);
    EXPECT_TRUE(Tree("server") == published);
}

TEST_F(ContentTool, TheSameSourceGivesTheSameBytes)
{
    // Were the hidden file packed, the trees made here would differ from the fixture's, which were
    // written before it existed.
    WriteFile("source/base/data/.hidden", "left out");
    Publishing::Publish(TempPath("source"), TempPath("server2"), 1);
    Publishing::WriteApp(TempPath("source"), TempPath("package2"), 1);
    EXPECT_EQ(Tree("server2"), Tree("server"));
    EXPECT_EQ(Tree("package2"), Tree("package"));
    EXPECT_THAT(Tree("package"), ElementsAre(Key("app.txt"), Key("kiv2/assetbundle"), Key("kiv2/base"),
                                             Key("kiv2/filelist.txt"), Key("kiv2/lua"), Key("kiv2/resmap"),
                                             Key("kiv2/update"), Key("scenes/Game.scene.json"), Key("version.txt")));

    WriteFile("source/videos.txt", "table");
    BuildApp(1);
    EXPECT_EQ(ReadText(TempPath("package/videos.txt")), "table");
}

TEST_F(ContentTool, ResourceMapsFollowTheFiles)
{
    // The bundle is made of the first two folders in lower case, so Shop in the deeper folder
    // still belongs to base/ui.
    WriteFile("source/base/UI/deep/Shop.template.json", "{}");
    WriteFile("source/base/UI/Icon.json", R"({"type": "Sprite", "texture": "@Sheet"} // A comment.)");
    WriteFile("source/base/UI/Sheet.png", Engine::AsText(New<Engine::Texture2D>(1, 1)->EncodePng()));
    WriteFile("source/lang/de/data/DeText.txt", "text");
    Publish(2);
    Publishing::Unpack(ServerPath("2/resmap"), TempPath("maps"));
    EXPECT_THAT(*ReadText(TempPath("maps/resmap_prefab.txt")),
                HasSubstr("\nShop\tbase/ui\tbase/ui/deep/Shop.template.json\n"));
    EXPECT_EQ(ReadText(TempPath("maps/resmap_sprite.txt")),
              "Icon\tbase/ui\tbase/ui/Icon.json\nSheet\tbase/ui\tbase/ui/Sheet.png\n");
    EXPECT_THAT(*ReadText(TempPath("maps/resmap_obj.txt")), HasSubstr("DeText\tlang/de/data\t"));
}

TEST_F(ContentTool, AScriptsErrorsNameItsFileAsItsAuthorSpeltIt)
{
    WriteFile("source/lua/ui/Help.lua", "local help = nil\n\nreturn help.page");
    Publish(2);
    BuildApp(2);
    AppConst::encryptLua = 1;
    Make<LuaManager>()->Init();
    // The module is found whatever the case of its name, but the message has to spell the file as
    // it lies in the source.
    for (const std::string name : {"ui.Help", "UI.HELP"})
        EXPECT_THAT(LuaErrorOf("require '" + name + "'"), HasSubstr("lua/ui/Help.lua:3: attempt to index")) << name;
}

TEST_F(ContentTool, AHostMayBeLeftOutOnlyWhereSomethingElseGivesIt)
{
    const std::string host = "http://127.0.0.1";
    // An empty refusal means that the publish must succeed. A backup host makes up for an absent
    // VersionHost unless it is empty itself, but not for an absent UpdateHost; with SDKMode=1
    // neither is needed.
    const struct {
        std::string appTxt, refusal;
    } cases[] = {
        {"UpdateHost=" + host, "app.txt: VersionHost: missing"},
        {"UpdateHost=" + host + "\nVersionHostBak=", "app.txt: VersionHost: missing"},
        {"UpdateHost=" + host + "\nVersionHostBak=" + host, ""},
        {"VersionHost=" + host + "\nUpdateHostBak=" + host, "app.txt: UpdateHost: missing"},
        {"SDKMode=1", ""},
    };
    for (const auto& [appTxt, refusal] : cases) {
        // The last case sets SDKMode a second time and relies on the later line winning.
        WriteFile("source/app.txt", "SDKMode=0\n" + appTxt);
        if (refusal.empty())
            EXPECT_NO_THROW(Publish(2)) << appTxt;
        else
            EXPECT_THAT([&] { Publish(2); }, ThrowsMessage<std::exception>(HasSubstr(refusal))) << appTxt;
    }
}

TEST_F(ContentTool, AFaultySourceIsNamedAndNothingIsPublished)
{
    // Each path is relative to the source and adds a file or overwrites one. Some rules are
    // narrow: the space after the comma in DefaultDLC belongs to the name, and a resource key must
    // be unique across bundles, here base/fixed and maps/data.
    const struct {
        std::string path, contents, message;
    } cases[] = {
        {"base/data/Bad.json", "{", "base/data:Bad.json"},
        {"base/data/Bad.template.json", R"({"components": [{"type": "Nonesuch"}]})", "Nonesuch"},
        {"scenes/Bad.scene.json", R"({"objects": [{"position": "up"}]})", "position"},
        {"base/data/Bad.template.json", R"({"template": "@base/gone:X"})", "the bundle base/gone"},
        {"maps/data/Unchanged.txt", "", "the resource key Unchanged is already that of base/fixed/Unchanged.txt"},
        {"base/Loose.txt", "", "belongs to no bundle"},
        {"cache/data/X.txt", "", "the name cache is taken"},
        {"my pack/data/X.txt", "", "only letters"},
        {"lua/init.lua", "", "init.lua: missing or empty"},
        {"lua/Init.lua", "", "the files lua/Init.lua and lua/init.lua differ only in case"},
        {"Base/fixed/Unchanged.txt", "", "the files Base/fixed/Unchanged.txt and base/fixed/Unchanged.txt differ"},
        {"lua/ui/Bad.lua", "\nlocal = 1", "lua/ui/Bad.lua:2:"},
        {"app.txt", "DefaultDLC=base, maps", "DefaultDLC: there is no package ' maps'"},
        {"app.txt", "SDKMode=0\nVersionHost=http://127.0.0.1", "app.txt: UpdateHost: missing"},
        {"version.txt", "Pkg=new", "Pkg: not a whole number"},
    };
    const auto published = Tree("server");
    for (const auto& [path, contents, message] : cases) {
        // A fresh copy for each case keeps the faults from adding up.
        fs::remove_all(TempPath("faulty"));
        fs::copy(TempPath("source"), TempPath("faulty"), fs::copy_options::recursive);
        WriteFile("faulty/" + path, contents);
        EXPECT_THAT([&] { Publishing::Publish(TempPath("faulty"), TempPath("server"), 2); },
                    ThrowsMessage<std::exception>(HasSubstr(message)));
    }
    EXPECT_TRUE(Tree("server") == published);
    // Source and target are the same folder apart from the slash, so writing the app there would
    // mix it into its own input.
    EXPECT_THROW(Publishing::WriteApp(TempPath("source"), TempPath("source/"), 1), std::exception);
    EXPECT_THROW(Publishing::Unpack(ServerPath("1/update"), TempPath("out")), std::exception);
}

} // namespace
