// The 3D commands of the editor: the three views open the program's own 3D window, or hand
// temp/temp.wrl to the desktop's viewer when the preferences say so; the export asks for a file and
// copies the pictures beside it.

#include <gtest/gtest.h>

#include <QOpenGLContext>

#include <QAction>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "app/app_test_support.h"
#include "app/design_notifier.h"
#include "app/main_window.h"
#include "app/menu_tables.h"
#include "app/session.h"
#include "app/view3d_widget.h"
#include "app/view3d_window.h"
#include "model3d/stand_model.h"
#include "model3d/web_page_export.h"
#include "view3d/draw_batches.h"

namespace fs = std::filesystem;
using namespace halvern;
using namespace halvern::testing;

namespace {

struct SceneEditor : ::testing::Test {
    SceneEditor()
    {
        const fs::path stage = stage_dir();
        for (const auto& entry : fs::directory_iterator(stage / "lib"))
            if (entry.path().extension() == ".dat")
                fs::copy_file(entry.path(), install.path() / "lib" / entry.path().filename());
        fs::copy(stage / "extlib" / "tex", install.path() / "extlib" / "tex", fs::copy_options::recursive);
        editor = std::make_unique<Editor>(install.path());
        place_object(*editor->session, 3, 300, 200);
        editor->window->set_scene_opener([this](const fs::path& file) {
            opened.push_back(file);
            return viewer_found;
        });
    }
    InstallFolder install;
    std::unique_ptr<Editor> editor;
    std::vector<fs::path> opened;
    bool viewer_found = true;
};

} // namespace

TEST_F(SceneEditor, TheViewsWriteTheTemporarySceneAndOpenIt)
{
    set_views_open_in_program(*editor->session->store, false); // the desktop's program, by choice
    for (int command : {command::view_3d, command::structure_3d, command::coloured_3d}) {
        ASSERT_TRUE(editor->action(command)->isEnabled());
        editor->trigger(command);
    }
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened.back(), install.path() / "temp" / "temp.wrl");
    const std::string scene = read_bytes(opened.back());
    EXPECT_EQ(scene.rfind("#VRML V2.0 utf8", 0), 0u);
    EXPECT_NE(scene.find("for the coloured view"), std::string::npos); // the last one was the coloured view
    EXPECT_TRUE(editor->prompts.messages.empty());

    viewer_found = false;
    editor->trigger(command::view_3d);
    ASSERT_EQ(editor->prompts.messages.size(), 1u);
    EXPECT_NE(editor->prompts.messages[0].find("Problem with the 3D player"), std::string::npos);
    EXPECT_TRUE(fs::exists(install.path() / "temp" / "temp.wrl")); // the scene stays

    // An installation whose temp/ cannot take the scene: it goes into the user's cache folder.
    fs::remove_all(install.path() / "temp");
    install.write("temp", "not a folder");
    viewer_found = true;
    editor->trigger(command::view_3d);
    const fs::path cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
    EXPECT_EQ(opened.back(), cache / "temp.wrl");
    EXPECT_EQ(read_bytes(opened.back()).rfind("#VRML V2.0 utf8", 0), 0u);
    EXPECT_EQ(editor->prompts.messages.size(), 1u);
}

namespace {

// Waits for the 3D window's next scene (built on another thread, swapped in by the event loop).
bool next_scene(View3dWindow& window)
{
    const int before = window.scenes_shown();
    QSignalSpy shown(&window, &View3dWindow::scene_shown);
    while (window.scenes_shown() == before)
        if (!shown.wait(20000))
            return false;
    return true;
}

} // namespace

TEST_F(SceneEditor, TheViewsOpenInTheProgramsOwnWindowAndFollowEveryChange)
{
    QOpenGLContext context;
    if (!context.create())
        GTEST_SKIP() << "no OpenGL context on this platform: the 3D window is tested under X by the end-to-end test";
    editor->trigger(command::structure_3d);
    View3dWindow* window = editor->window->view3d_window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(opened.empty()); // no outside program
    EXPECT_TRUE(window->isVisible());
    // A tool window of the main window: the window manager keeps it above the plan.
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_EQ(window->parentWidget(), editor->window.get());
    EXPECT_EQ(window->variant(), VrmlVariant::structure);
    ASSERT_TRUE(next_scene(*window));
    ASSERT_GT(window->picture()->stand().vertex_count(), 0u);
    Bounds b = window->picture()->scene_bounds();
    ASSERT_FALSE(b.empty);
    const double width = editor->session->stand.stand_largeur;
    EXPECT_NEAR(b.max.x - b.min.x, width, 0.01);
    window->picture()->camera().orbit(40, 10);
    const double yaw = window->picture()->camera().yaw(), distance = window->picture()->camera().distance();

    // An edit of the design: the stand twice as wide, one undo step.
    editor->session->stand.stand_largeur = float(width * 2);
    editor->window->design_changed("Stand");
    ASSERT_TRUE(next_scene(*window));
    while (window->building()) // a change that came during a build is built after it
        ASSERT_TRUE(next_scene(*window));
    b = window->picture()->scene_bounds();
    EXPECT_NEAR(b.max.x - b.min.x, width * 2, 0.01);
    EXPECT_EQ(window->picture()->camera().yaw(), yaw); // the camera stays where the user left it
    EXPECT_EQ(window->picture()->camera().distance(), distance);

    // The same command again shows the window it has; another view builds its own scene.
    editor->trigger(command::view_3d);
    EXPECT_EQ(editor->window->view3d_window(), window);
    EXPECT_EQ(window->variant(), VrmlVariant::full);
    ASSERT_TRUE(next_scene(*window));
    EXPECT_TRUE(opened.empty());
}

TEST_F(SceneEditor, ASlowSceneIsReadAwayFromTheWindowsThread)
{
    // A window of its own, shown but never put on the screen: this platform has no OpenGL to
    // composite the picture with; the builds and the swap are what is tested.
    DesignNotifier notifier;
    auto own = std::make_unique<View3dWindow>(*editor->session, notifier, editor->prompts);
    View3dWindow* window = own.get();
    window->setAttribute(Qt::WA_DontShowOnScreen);
    // Nor is the picture ever drawn: Qt keeps the OpenGL context it fails to make here.
    window->picture()->hide();
    window->show();
    ASSERT_TRUE(next_scene(*window));
    // The picture's meshes are the design's model, material by material.
    const VrmlInputs inputs{editor->session->components, editor->session->plan, editor->session->stand,
                            editor->session->app_dir(), editor->session->settings().config_player, {}};
    const StandModel model = read_stand_model(inputs, VrmlVariant::full);
    const DrawBatches& shown = window->picture()->stand();
    EXPECT_EQ(shown.triangle_count(), model.triangle_count());
    EXPECT_EQ(shown.batches().size(), model.material_count());
    for (const DrawBatches::Batch& batch : shown.batches())
        EXPECT_NE(std::find(model.materials().begin(), model.materials().end(), batch.material),
                  model.materials().end());
    const unsigned before = shown.stamp();

    // The next build is held at a gate until the window's event loop has turned a few times.
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::atomic<bool> started{false}, waited_out{false};
    std::thread::id reader;
    window->set_builder([&](const SceneSnapshot& snapshot, StandModel& model) {
        started = true;
        // Bounded, so a build that wrongly ran on the window's thread fails the test instead of hanging.
        waited_out = opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready;
        reader = std::this_thread::get_id();
        return build_model(snapshot, model);
    });
    const int placed = place_object(*editor->session, 3, 500, 300);
    notifier.notify(Change::objects);
    EXPECT_TRUE(window->building());
    int turns = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (++turns == 5)
            gate.set_value();
    });
    ticks.start(1);
    ASSERT_TRUE(next_scene(*window));
    ticks.stop();
    EXPECT_TRUE(started);
    EXPECT_FALSE(waited_out); // the gate was opened by the event loop while the build waited
    EXPECT_GE(turns, 5);
    EXPECT_NE(reader, std::this_thread::get_id());
    EXPECT_GT(shown.stamp(), before); // the new reading was swapped in
    EXPECT_NE(shown.object(placed), nullptr);
}

TEST_F(SceneEditor, TheExportAsksForAFileAndCopiesThePictures)
{
    ScratchDir out;
    editor->trigger(command::export_3d); // cancelled: nothing written
    EXPECT_TRUE(fs::is_empty(out.path()));
    editor->prompts.files.push_back(out / "stand");
    editor->trigger(command::export_3d);
    ASSERT_FALSE(editor->prompts.requests.empty());
    EXPECT_EQ(editor->prompts.requests.back().filter, "VRML|*.wrl;");
    EXPECT_TRUE(fs::exists(out / "stand.wrl"));
    EXPECT_TRUE(fs::exists(out / "void_sol.jpg"));
    EXPECT_EQ(editor->session->settings().export_path, out.path().string());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(editor->prompts.messages.empty());

    // A picture the design names that is gone: the scene is still written and the window says which.
    const int i = editor->session->plan.nb_objets;
    editor->session->plan.obj_faces[size_t(i)] = 1;
    editor->session->plan.obj_visuel_recto[size_t(i)] = (out / "gone" / "photo.jpg").string();
    editor->prompts.files.push_back(out / "lost");
    editor->trigger(command::export_3d);
    EXPECT_TRUE(fs::exists(out / "lost.wrl"));
    ASSERT_EQ(editor->prompts.messages.size(), 1u);
    EXPECT_NE(editor->prompts.messages[0].find((out / "gone" / "photo.jpg").string() + ": picture not found"),
              std::string::npos)
        << editor->prompts.messages[0];

    // A face names a file of the design's folder that is no picture: it is not copied, and said.
    ScratchDir design;
    design.write("id_rsa", "-----BEGIN OPENSSH PRIVATE KEY-----\n");
    editor->session->settings().doc_path = design.path().string();
    const int panel = place_object(*editor->session, 0, 300, 200);
    editor->session->plan.obj_faces[size_t(panel)] = 1;
    editor->session->plan.obj_visuel_recto[size_t(panel)] = "id_rsa";
    const size_t said = editor->prompts.messages.size();
    editor->prompts.files.push_back(out / "again");
    editor->trigger(command::export_3d);
    EXPECT_TRUE(fs::exists(out / "again.wrl"));
    EXPECT_FALSE(fs::exists(out / "id_rsa"));
    ASSERT_EQ(editor->prompts.messages.size(), said + 1);
    EXPECT_NE(editor->prompts.messages.back().find("id_rsa"), std::string::npos);
}

TEST_F(SceneEditor, TheGltfExportAsksForAFileAndWritesOneGlb)
{
    ScratchDir out;
    editor->trigger(command::export_gltf); // cancelled: nothing written
    EXPECT_TRUE(fs::is_empty(out.path()));
    editor->prompts.files.push_back(out / "stand");
    editor->trigger(command::export_gltf);
    ASSERT_FALSE(editor->prompts.requests.empty());
    EXPECT_EQ(editor->prompts.requests.back().filter, "glTF|*.glb;*.gltf");
    EXPECT_EQ(halvern::testing::read_bytes(out / "stand.glb").substr(0, 4), "glTF");
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(out.path()), {}).size(), 1u); // the pictures are inside
    EXPECT_TRUE(editor->prompts.messages.empty()) << editor->prompts.messages.front();
    EXPECT_EQ(editor->session->settings().export_path, out.path().string());
}

// The customer's page from the File menu, with the quote when the user says so. A picture that is
// gone is named, and the page is written all the same.
TEST_F(SceneEditor, TheWebPageAsksForAFileAndWhetherToShowTheQuote)
{
    if (!fs::exists(fs::path(default_viewer_folder) / "three.min.js"))
        GTEST_SKIP() << "three.js is not installed (package libjs-three, which scripts/setup installs)";
    ScratchDir out;
    editor->trigger(command::share_web_page); // cancelled: nothing written
    EXPECT_TRUE(fs::is_empty(out.path()));
    editor->prompts.files.push_back(out / "stand");
    editor->prompts.confirm_answer = true;
    editor->trigger(command::share_web_page);
    ASSERT_FALSE(editor->prompts.requests.empty());
    EXPECT_EQ(editor->prompts.requests.back().filter, "HTML|*.html;*.htm");
    EXPECT_EQ(editor->prompts.confirm_questions.size(), 1u);
    const std::string page = read_bytes(out / "stand.html");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<table>"), std::string::npos);
    EXPECT_TRUE(editor->prompts.messages.empty()) << editor->prompts.messages.front();

    const int i = editor->session->plan.nb_objets;
    editor->session->plan.obj_faces[size_t(i)] = 1;
    editor->session->plan.obj_visuel_recto[size_t(i)] = (out / "gone" / "photo.jpg").string();
    editor->prompts.files.push_back(out / "lost.html");
    editor->prompts.confirm_answer = false;
    editor->trigger(command::share_web_page);
    EXPECT_EQ(read_bytes(out / "lost.html").find("<table>"), std::string::npos);
    ASSERT_EQ(editor->prompts.messages.size(), 1u);
    EXPECT_NE(editor->prompts.messages[0].find("photo.jpg"), std::string::npos) << editor->prompts.messages[0];
}

TEST(SceneCommands, MissingFragmentsAreNamed)
{
    InstallFolder install;
    Editor editor(install.path());
    set_views_open_in_program(*editor.session->store, false); // the scene goes to the desktop's program
    editor.window->set_scene_opener([](const fs::path&) { return true; });
    editor.trigger(command::view_3d);
    ASSERT_FALSE(editor.prompts.messages.empty());
    EXPECT_NE(editor.prompts.messages[0].find("nav02.dat introuvable"), std::string::npos);
}
