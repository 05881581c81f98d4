// The 3D scene: its text for the cases that matter to a stand designer, and every scene read back
// by a real VRML reader.

#include <gtest/gtest.h>

#include <regex>

#include "library/builtin_catalogue.h"
#include "outputs/vrml_export.h"
#include "outputs/vrml_scene.h"
#include "outputs/vrml_text.h"
#include "support/plan_builder.h"
#include "support/test_support.h"
#include "support/vrml_reader.h"

using namespace halvern;
using halvern::testing::place;
using halvern::testing::ScratchDir;

namespace fs = std::filesystem;

namespace {

size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class VrmlScene_ : public ::testing::Test {
protected:
    VrmlScene_()
    {
        fill_builtin_catalogue(components, "en");
        // An installation folder with the shipped fragments and one library component of our own.
        fs::create_directory_symlink(halvern::testing::stage_dir() / "lib", app / "lib");
        fs::create_directories(app / "extlib");
        fs::create_directory_symlink(halvern::testing::stage_dir() / "extlib" / "tex", app / "extlib" / "tex");
        Component& sign = halvern::testing::define(components, 1501, 100, 40, 15);
        sign.file_name = "sign.lib";
        sign.resize_x = 1;
        sign.color_src[0] = "DEF Colour_board";
        app.write("extlib/15/sign.dat",
                  "#VRML V2.0 utf8\r\nShape { appearance Appearance { material DEF Colour_board Material { "
                  "diffuseColor 0.2 0.2 0.2 } texture ImageTexture { url \"void.jpg\" } }\r\n"
                  " geometry Box { size 1 1 0.02 } }\r\nShape { appearance Appearance { texture ImageTexture { url "
                  "\"void_bois.jpg\" } } geometry Text { string [ \"void_text\" ] } }\r\n");
        halvern::testing::define(components, 1502, 50, 50, 15).file_name = "nothing.lib";
    }

    VrmlScene built(VrmlVariant variant = VrmlVariant::full, int player = 0)
    {
        VrmlInputs in{components, plan, stand, app.path(), player, {}};
        VrmlScene s = build_vrml_scene(in, variant);
        EXPECT_TRUE(s.messages.empty()) << s.messages.front();
        return s;
    }
    std::string scene(VrmlVariant variant = VrmlVariant::full, int player = 0) { return built(variant, player).text; }

    // The scene written next to nothing and read by the real reader; no complaint allowed.
    void expect_readable(const std::string& text)
    {
        const fs::path file = out / "scene.wrl";
        ASSERT_TRUE(write_vrml_file(file, text));
        const std::vector<std::string> problems = halvern::testing::vrml_read_problems(file);
        EXPECT_TRUE(problems.empty()) << problems.front();
    }

    ComponentTable components;
    PlanTable plan;
    StandSettings stand;
    ScratchDir app, out;
};

} // namespace

TEST_F(VrmlScene_, AnEmptyPlanIsTheHeadAndTheEnd)
{
    const std::string text = scene();
    EXPECT_EQ(text.rfind("#VRML V2.0 utf8\r\n", 0), 0u);
    const size_t nav = text.find("NavigationInfo"), floor = text.find("# The floor"),
                 light = text.find("# Light over the stand");
    EXPECT_TRUE(nav < floor && floor < light && light != std::string::npos);
    EXPECT_EQ(count(text, "# Room"), 0u); // wall mask 0: no room
    EXPECT_EQ(text.substr(text.size() - 3), "}]}"); // the light's separator goes, the group closes
    EXPECT_NE(text.find((app.path() / "extlib" / "tex" / "void_sol.jpg").string()), std::string::npos);
    EXPECT_EQ(text.find("wrl_"), std::string::npos);
    expect_readable(text);
}

TEST_F(VrmlScene_, OpenFramesOfAFourMetreStandUseTwoAndAHalfMetreSegments)
{
    stand.stand_largeur = 4;
    stand.stand_murs = 1 << 6; // open frame at the back
    const std::string text = scene();
    EXPECT_EQ(count(text, "scale 2.46 0.05 0.03"), 1u); // the 2.5 m segment's top rail
    EXPECT_EQ(count(text, "scale 1.42 0.05 0.03"), 1u); // then the 1.46 m one
    EXPECT_EQ(count(text, "scale 0.04 2.5 0.04"), 3u);  // and three posts
    EXPECT_NE(text.find("translation 2.27 2.45 1.02"), std::string::npos); // centred on its segment
    expect_readable(text);

    stand.stand_largeur = 3; // at 3 m the frames are 3 m long again: one segment
    stand.stand_murs = 1 << 4; // on the left side, along the 3 m depth
    const std::string narrow = scene();
    EXPECT_EQ(count(narrow, "scale 0.03 0.05 2.92"), 1u);
    EXPECT_EQ(count(narrow, "scale 0.04 2.5 0.04"), 2u);
}

TEST_F(VrmlScene_, EverySideOfTheRoomIsDrawnToItsEnd)
{
    stand.stand_largeur = 5.5;
    stand.stand_profondeur = 2.5;
    stand.stand_murs = 0xFFF;
    const std::string text = scene();
    // Walls: five metre segments and a 0.46 m one along x, two and a 0.46 m one along z.
    EXPECT_EQ(count(text, "scale 0.96 2.5 0.02"), 10u);
    EXPECT_EQ(count(text, "scale 0.42 2.5 0.02"), 2u);
    EXPECT_EQ(count(text, "scale 0.02 2.5 0.96"), 4u);
    EXPECT_EQ(count(text, "scale 0.02 2.5 0.42"), 2u);
    EXPECT_EQ(count(text, "# Header band"), 6u); // 3 m and 2.5 m along x, 2.46 m along z
    expect_readable(text);
}

TEST_F(VrmlScene_, AWallOfHeightZeroIsTwoModulesHigh)
{
    const int i = place(plan, 3, 300, 200, 30, 0);
    plan.obj_faces[size_t(i)] = 0;
    const std::string text = scene();
    EXPECT_EQ(count(text, "# Frame of component 3"), 3u);
    EXPECT_EQ(count(text, "# Post of module 3"), 4u);
    EXPECT_EQ(count(text, "# Junction piece"), 4u);
    EXPECT_EQ(count(text, "# Foot"), 2u);
    EXPECT_EQ(count(text, "# Printed"), 0u);
    // The top frame on two modules of 111.9 cm, above the feet's gap, turned with the wall.
    EXPECT_NE(text.find("translation 3 2.268 2\r\n rotation 0 1 0 5.75958653158129"), std::string::npos);
    expect_readable(text);
}

TEST_F(VrmlScene_, StructureViewsShowNoPictureAndTheColouredOneItsOwnPieces)
{
    const fs::path picture = out.write("pictures/recto.jpg", halvern::testing::read_bytes(
                                                                 app.path() / "extlib" / "tex" / "void_bois.jpg"));
    const int panel = place(plan, 0, 200, 150);
    plan.obj_faces[size_t(panel)] = 3;
    const int fabric = place(plan, 5, 300, 150);
    const int bar = place(plan, 2300, 300, 250, 0, 245);
    const int bend = place(plan, 2304, 400, 250, 0, 245);
    const int sign = place(plan, 1501, 400, 150);
    for (int i : {panel, fabric, bar, bend, sign}) {
        plan.obj_visuel_recto[size_t(i)] = picture.string();
        plan.obj_visuel_verso[size_t(i)] = picture.string();
    }
    const std::string full = scene(VrmlVariant::full);
    EXPECT_EQ(count(full, picture.string()), 6u); // two panel faces, fabric, bar, bend, sign's recto
    expect_readable(full);
    for (VrmlVariant v : {VrmlVariant::structure, VrmlVariant::coloured}) {
        const std::string text = scene(v);
        EXPECT_EQ(text.find(picture.string()), std::string::npos);
        EXPECT_EQ(count(text, "# Printed"), 0u);
        EXPECT_EQ(count(text, "# Recto"), 0u);
        EXPECT_EQ(count(text, ", coloured") > 0, v == VrmlVariant::coloured);
        EXPECT_EQ(text.find("for the coloured view") != std::string::npos, v == VrmlVariant::coloured);
        expect_readable(text);
    }
}

TEST_F(VrmlScene_, QuotesAndBackslashesInTextsAndPathsAreEscaped)
{
    const fs::path picture =
        out.write("odd \"name\\.jpg", halvern::testing::read_bytes(app.path() / "extlib" / "tex" / "void_bois.jpg"));
    const int sign = place(plan, 1501, 300, 200);
    plan.obj_visuel_recto[size_t(sign)] = picture.string();
    plan.obj_texte[size_t(sign)] = "Say \"hi\" \\ void_x";
    const std::string text = scene();
    EXPECT_NE(text.find("odd \\\"name\\\\.jpg"), std::string::npos);
    EXPECT_NE(text.find("\"Say \\\"hi\\\" \\\\ void_x\""), std::string::npos); // placeholders inside stay text
    expect_readable(text);

    // The second viewer wants paths of shared folders with two more backslashes in front.
    EXPECT_EQ(vrml_string_value("\\\\server\\a.jpg", 1), "\\\\\\\\\\\\\\\\\\\\server\\\\a.jpg");
    EXPECT_EQ(vrml_string_value("\\\\server\\a.jpg", 0), "\\\\\\\\\\\\server\\\\a.jpg");
}

TEST_F(VrmlScene_, LibraryObjectsTakeTheirGeometryScaledAndRecoloured)
{
    const int sign = place(plan, 1501, 300, 200, 90);
    plan.obj_largeur[size_t(sign)] = 150;
    plan.obj_texte[size_t(sign)] = "";
    place(plan, 1502, 100, 100); // no geometry file: left out
    std::string text = scene();
    EXPECT_NE(text.find("translation 3 0 2\r\n scale 1.5 1 1 rotation 0 1 0 4.71238898038469"), std::string::npos);
    EXPECT_NE(text.find("string [ \"\" ]"), std::string::npos); // an empty text, not a path
    EXPECT_NE(text.find((app.path() / "extlib" / "tex" / "void_bois.jpg").string()), std::string::npos);
    EXPECT_EQ(count(text, "geometry Box { size 1 1 0.02 }"), 1u); // and nothing for 1502
    expect_readable(text);

    plan.colours[size_t(sign)][0] = {{255, 0, 51}, {0, 0, 0}, 0.25f, 0.5f, true}; // given by the palette
    text = scene();
    EXPECT_NE(text.find("Material {\r\ndiffuseColor 1 0 0.2\r\nambientIntensity 1.0\r\nspecularColor 0 0 0\r\n"
                        "shininess 0.5\r\ntransparency 0.25\r\n}"),
              std::string::npos);
    expect_readable(text);
}

TEST_F(VrmlScene_, MissingFragmentsAreNamedAndTheSceneStillCloses)
{
    ScratchDir empty;
    place(plan, 3, 300, 200);
    VrmlInputs in{components, plan, stand, empty.path(), 0, {}};
    const VrmlScene s = build_vrml_scene(in, VrmlVariant::full);
    ASSERT_FALSE(s.messages.empty());
    EXPECT_EQ(s.messages.front(), (empty.path() / "lib" / "nav02.dat").string() + " introuvable");
    EXPECT_EQ(s.text.substr(s.text.size() - 2), "]}");
}

TEST_F(VrmlScene_, AnExportedFolderHoldsEveryPictureItNames)
{
    const std::string bytes = halvern::testing::read_bytes(app.path() / "extlib" / "tex" / "void_bois.jpg");
    const fs::path a = out.write("a/photo.jpg", bytes), b = out.write("b/photo.jpg", bytes + "x");
    const int one = place(plan, 1501, 300, 200), two = place(plan, 1501, 400, 200);
    plan.obj_visuel_recto[size_t(one)] = a.string();
    plan.obj_visuel_recto[size_t(two)] = b.string();
    const fs::path target = out / "export" / "stand";
    fs::create_directories(target.parent_path());
    VrmlScene s = built();
    const std::vector<std::string> pictures = scene_pictures(s);
    Result<TextureCopy> copied = export_vrml_file(target, std::move(s), true);
    ASSERT_TRUE(copied) << copied.error().text();
    EXPECT_TRUE(copied->renamed.empty()); // photo-2 makes way for a picture of this scene: nothing to tell
    const std::string text = halvern::testing::read_bytes(out / "export" / "stand.wrl");
    EXPECT_EQ(halvern::testing::read_bytes(out / "export" / "photo.jpg"), bytes);
    EXPECT_EQ(halvern::testing::read_bytes(out / "export" / "photo-2.jpg"), bytes + "x");
    EXPECT_NE(text.find("url [ \"photo.jpg\" \"" + a.string() + "\" ]"), std::string::npos);
    EXPECT_NE(text.find("url [ \"photo-2.jpg\" \"" + b.string() + "\" ]"), std::string::npos);
    // Every picture, the default ones of the floor and the shared folder included, is beside the scene.
    ASSERT_EQ(pictures.size(), 4u);
    ASSERT_EQ(copied->copied.size(), 4u);
    for (size_t k = 0; k < pictures.size(); ++k) {
        const std::string copy = copied->copied[k].filename().string();
        EXPECT_EQ(halvern::testing::read_bytes(copied->copied[k]), halvern::testing::read_bytes(pictures[k]));
        EXPECT_NE(text.find("[ \"" + copy + "\" \"" + pictures[k] + "\" ]"), std::string::npos) << pictures[k];
    }
    const std::vector<std::string> problems = halvern::testing::vrml_read_problems(out / "export" / "stand.wrl");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VrmlScene_, AnExportNeverReplacesAFileOfTheUsersAndFindsItsOwnCopiesAgain)
{
    const std::string bytes = halvern::testing::read_bytes(app.path() / "extlib" / "tex" / "void_bois.jpg");
    const fs::path picture = out.write("pictures/photo.jpg", bytes);
    const fs::path mine = out.write("export/photo.jpg", "the user's own photo");
    fs::create_directory(out / "export" / "photo-2.jpg"); // not a file at all
    plan.obj_visuel_recto[size_t(place(plan, 1501, 300, 200))] = picture.string();
    for (int round = 0; round < 2; ++round) {
        Result<TextureCopy> copied = export_vrml_file(out / "export" / "stand.wrl", built(), true);
        ASSERT_TRUE(copied) << copied.error().text();
        EXPECT_EQ(halvern::testing::read_bytes(mine), "the user's own photo");
        EXPECT_EQ(halvern::testing::read_bytes(out / "export" / "photo-3.jpg"), bytes);
        EXPECT_FALSE(fs::exists(out / "export" / "photo-4.jpg")); // the second round finds its copy
        ASSERT_EQ(copied->renamed.size(), 1u);
        EXPECT_EQ(copied->renamed.front(), out / "export" / "photo-3.jpg");
        const std::string text = halvern::testing::read_bytes(out / "export" / "stand.wrl");
        EXPECT_NE(text.find("url [ \"photo-3.jpg\" \"" + picture.string() + "\" ]"), std::string::npos);
    }

    // A picture named like the scene file does not take its place.
    const fs::path named_like_scene = out.write("pictures/stand.wrl", bytes);
    const int panel = place(plan, 0, 200, 150);
    plan.obj_visuel_verso[size_t(panel)] = named_like_scene.string();
    plan.obj_faces[size_t(panel)] = 2;
    ASSERT_TRUE(export_vrml_file(out / "export" / "stand.wrl", built(), true));
    EXPECT_EQ(halvern::testing::read_bytes(out / "export" / "stand-2.wrl"), bytes);
    EXPECT_TRUE(halvern::testing::vrml_read_problems(out / "export" / "stand.wrl").empty());
}

TEST_F(VrmlScene_, OnlyThePicturesTheSceneShowsAreCopiedWhateverATextSays)
{
    const std::string bytes = halvern::testing::read_bytes(app.path() / "extlib" / "tex" / "void_bois.jpg");
    out.write("x.jpg", bytes);
    const fs::path picture = out.write("pictures/photo.jpg", bytes);
    const int one = place(plan, 1501, 300, 200), two = place(plan, 1501, 400, 200);
    plan.obj_texte[size_t(one)] = "url \"x.jpg\"";
    plan.obj_texte[size_t(two)] = "see the url";
    plan.obj_visuel_recto[size_t(two)] = picture.string();
    VrmlScene s = built();
    for (const std::string& name : scene_pictures(s))
        EXPECT_EQ(name.find("x.jpg"), std::string::npos) << name;
    // Each use points into the text at the picture's name, between the quotes of its url.
    for (const PictureUse& use : s.pictures) {
        EXPECT_EQ(vrml_unescape(s.text.substr(use.at, use.length)), use.picture);
        EXPECT_EQ(s.text.substr(use.at - 1, 1), "\"");
    }
    const fs::path folder = out / "export";
    fs::create_directories(folder);
    const fs::path cwd = fs::current_path();
    fs::current_path(out.path()); // where a stray "x.jpg" would be found
    Result<TextureCopy> copied = export_vrml_file(folder / "stand.wrl", std::move(s), true);
    fs::current_path(cwd);
    ASSERT_TRUE(copied) << copied.error().text();
    EXPECT_TRUE(copied->missing.empty());
    EXPECT_FALSE(fs::exists(folder / "x.jpg"));
    EXPECT_TRUE(fs::exists(folder / "photo.jpg"));
    const std::string text = halvern::testing::read_bytes(folder / "stand.wrl");
    EXPECT_NE(text.find("string [ \"url \\\"x.jpg\\\"\" ]"), std::string::npos); // the texts as they were
    EXPECT_NE(text.find("string [ \"see the url\" ]"), std::string::npos);
    EXPECT_TRUE(halvern::testing::vrml_read_problems(folder / "stand.wrl").empty());
}

TEST_F(VrmlScene_, PicturesAreTheDesignsEveryOneOfThemAndOnlyFilesThatArePictures)
{
    const std::string bytes = halvern::testing::read_bytes(app.path() / "extlib" / "tex" / "void_bois.jpg");
    out.write("design/pics/photo.jpg", bytes);
    out.write("design/id_rsa", "-----BEGIN OPENSSH PRIVATE KEY-----\n");
    out.write("elsewhere/pics/photo.jpg", "the working folder's, not the design's");
    const int one = place(plan, 1501, 300, 200), two = place(plan, 1501, 400, 200);
    plan.obj_visuel_recto[size_t(one)] = "pics/photo.jpg";
    plan.obj_visuel_recto[size_t(two)] = "id_rsa";
    const fs::path folder = out / "export";
    fs::create_directories(folder);
    const fs::path cwd = fs::current_path();
    fs::current_path(out / "elsewhere");
    Result<TextureCopy> copied = export_vrml_file(folder / "stand.wrl", built(), true, nullptr, out / "design");
    fs::current_path(cwd);
    ASSERT_TRUE(copied) << copied.error().text();
    EXPECT_EQ(halvern::testing::read_bytes(folder / "photo.jpg"), bytes);
    EXPECT_FALSE(fs::exists(folder / "id_rsa"));
    EXPECT_EQ(copied->not_pictures, std::vector<std::string>{"id_rsa"});
    EXPECT_TRUE(copied->missing.empty());

    // A scene of many pictures names every one of them, past the thousandth.
    VrmlScene many;
    for (int k = 0; k < 1005; ++k)
        many.pictures.push_back({0, 0, "p" + std::to_string(k % 1002) + ".jpg", false});
    const std::vector<std::string> names = scene_pictures(many);
    ASSERT_EQ(names.size(), 1002u);
    EXPECT_EQ(names.back(), "p1001.jpg");
}

TEST_F(VrmlScene_, AFragmentThatCannotBeReadIsNamedWithTheReason)
{
    ScratchDir installed;
    fs::create_directories(installed / "lib" / "nav02.dat");
    std::vector<std::string> messages;
    VrmlFragments fragments(installed.path(), VrmlVariant::full, messages);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], (installed / "lib" / "nav02.dat").string() + ": is a folder, not a file");
    EXPECT_EQ(messages[1], (installed / "lib" / "bigomni.dat").string() + " introuvable");
    const Result<std::string> read = read_fragment(installed / "lib" / "nav02.dat");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().file, installed / "lib" / "nav02.dat");
}
