/*
 * Checks what the renderer would draw by reading its counters after a frame on a backend that
 * shows nothing. Tests place objects in front of the fixture's camera at (0, 2, -5), call Draw,
 * which runs the renderer directly, and compare instances, batches, culled objects and draw calls.
 * Draw calls start at one for the sky, and batches, shadows, particle effects and overlay commands
 * add to that. The later tests cover how the main camera, the sun and the point light are picked,
 * and how world points map to the screen. Since the counters describe a single frame, a scene
 * change shows up after another Draw.
 */
#include "engine/input/InputState.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST_F(RenderFixture, RenderersSharingMeshAndMaterialDrawInOneCall) {
    _renderer->Settings().lowDetailPixelRadius = 0;  // full detail at any distance
    const char* meshes[] = {"Box", "Cylinder", "Sphere", "BevelBox", "Wedge"};
    std::shared_ptr<Material> materials[] = {Material::Create("A", Color(1, 0, 0)), Material::Create("B", Color(0, 1, 0))};
    // The index runs through all ten pairs of mesh and material evenly: 0 to 4 take the five
    // meshes with the first material, 5 to 9 the same meshes with the second, and so on, which
    // makes 100 instances of each pair.
    for (int i = 0; i < 1000; ++i) {
        const float z = 10.0f + static_cast<float>(i % 50);
        AddRenderer(meshes[i % 5], materials[(i / 5) % 2], {static_cast<float>(i % 3) - 1.0f, 0, z});
    }
    const RenderStats& stats = Draw();
    EXPECT_EQ(stats.instances, 1000);
    EXPECT_EQ(stats.meshBatches, 10);
    EXPECT_EQ(stats.culled, 0);
    EXPECT_EQ(stats.drawCalls, 1 + 10);  // the sky, then one call per mesh and material
    // Each mesh appears 100 times in each of two materials, hence the factor 2 inside and 100
    // outside.
    EXPECT_EQ(stats.triangles, 100 * (MeshLibrary::Get("Box")->TriangleCount() * 2 +
                                      MeshLibrary::Get("Cylinder")->TriangleCount() * 2 +
                                      MeshLibrary::Get("Sphere")->TriangleCount() * 2 +
                                      MeshLibrary::Get("BevelBox")->TriangleCount() * 2 +
                                      MeshLibrary::Get("Wedge")->TriangleCount() * 2));
}

TEST_F(RenderFixture, SmallFarObjectsUseTheirLowDetailStandIns) {
    auto material = Material::Create("M");
    const Mesh* sphere = MeshLibrary::Get("Sphere");
    const Mesh* low = sphere->LowDetail();
    ASSERT_NE(low, nullptr);
    const Mesh* tiny = low->LowDetail();
    ASSERT_NE(tiny, nullptr);
    EXPECT_LT(low->TriangleCount(), sphere->TriangleCount() / 2);
    EXPECT_LT(tiny->TriangleCount(), low->TriangleCount());
    AddRenderer("Sphere", material, {0, 2, 0});    // 5 m away: large on screen
    AddRenderer("Sphere", material, {0, 2, 70});   // about ten pixels across
    AddRenderer("Sphere", material, {0, 2, 250});  // a dot
    const RenderStats& stats = Draw();
    EXPECT_EQ(stats.instances, 3);
    EXPECT_EQ(stats.lowDetail, 2);
    EXPECT_EQ(stats.meshBatches, 3);  // a different mesh is a different batch
    EXPECT_EQ(stats.triangles, sphere->TriangleCount() + low->TriangleCount() + tiny->TriangleCount());
    // A mesh without a stand-in is always drawn as it is; with the switch at 0 nothing steps down.
    AddRenderer("Box", material, {0, 2, 300});
    EXPECT_EQ(Draw().lowDetail, 2);
    _renderer->Settings().lowDetailPixelRadius = 0;
    EXPECT_EQ(Draw().lowDetail, 0);
    // Smaller than a pixel, nothing is drawn at all.
    AddRenderer("Sphere", material, {0, 2, 300}).Node().SetLocalScale({0.1f, 0.1f, 0.1f});
    // The three spheres and the box remain. The shrunken sphere is counted as culled even though
    // it lies straight ahead and low detail is switched off.
    EXPECT_EQ(Draw().instances, 4);
    EXPECT_EQ(_renderer->Stats().culled, 1);
}

TEST_F(RenderFixture, CullsWhatTheCameraCannotSeeAndWhatIsHidden) {
    auto material = Material::Create("M");
    AddRenderer("Box", material, {0, 0, 20});                                   // ahead: drawn
    AddRenderer("Box", material, {0, 0, -30});                                  // behind
    AddRenderer("Box", material, {200, 0, 20});                                 // far to the side
    AddRenderer("Box", material, {0, 0, 2000});                                 // beyond the far plane
    AddRenderer("Box", material, {0, 0, 25}).SetVisible(false);                 // hidden
    AddRenderer("Box", material, {0, 0, 30}).Owner().SetActive(false);          // inactive
    MeshRenderer& layered = AddRenderer("Box", material, {0, 0, 35});
    layered.Owner().SetLayer(5);
    // Clears bit 5 only, so this camera skips layer 5 and still sees the other layers.
    _camera->SetCullingMask(~(1u << 5));
    const RenderStats& stats = Draw();
    EXPECT_EQ(stats.instances, 1);
    // Only the boxes behind, to the side and beyond the far plane count as culled. The hidden, the
    // inactive and the masked-out ones appear in neither number.
    EXPECT_EQ(stats.culled, 3);
}

TEST_F(RenderFixture, CullingFollowsTheWorldBend) {
    // 200 m ahead and high above the view: the downward bend brings it into sight.
    auto material = Material::Create("M");
    AddRenderer("Box", material, {0, 150, 195});
    EXPECT_EQ(Draw().instances, 0);
    _renderer->SetBend({0, 0, -5}, 0, 0.1f);
    EXPECT_EQ(Draw().instances, 1);
    // And a bend sideways can take something out of view.
    AddRenderer("Box", material, {0, 0, 200});
    // Sideways only, with no vertical bend left: the high box is out of view again, and the new
    // one, straight ahead, is pushed out to the side. That is why the count is 0 and not 1.
    _renderer->SetBend({0, 0, -5}, 0.5f, 0.0f);
    EXPECT_EQ(Draw().instances, 0);
}

TEST_F(RenderFixture, AnOwnMaterialSplitsOneRendererFromItsBatch) {
    auto coinMaterial = Material::Create("Coin", Color::Hex(0xffd040));
    std::vector<MeshRenderer*> coins;
    for (int i = 0; i < 10; ++i) coins.push_back(&AddRenderer("Cylinder", coinMaterial, {0, 1, 10.0f + i}));
    EXPECT_EQ(Draw().meshBatches, 1);

    // Asking for the material gives this renderer its own copy, so the change of alpha below must
    // not reach the other nine coins.
    Material* own = coins[3]->GetMaterial();
    ASSERT_NE(own, coinMaterial.get());
    EXPECT_EQ(coins[3]->GetMaterial(), own);  // copied once
    own->SetFloat("_Alpha", 0.4f);
    EXPECT_FLOAT_EQ(coinMaterial->GetFloat("_Alpha"), 1.0f);
    EXPECT_TRUE(own->IsTransparent());
    const RenderStats& stats = Draw();
    // Nine coins still share one batch and the tenth has its own, while the instances still add up
    // to ten.
    EXPECT_EQ(stats.meshBatches, 2);
    EXPECT_EQ(stats.instances, 10);
}

TEST_F(RenderFixture, ShadowCastersAddOneCallPerMeshAndParticlesOnePerEffect) {
    auto red = Material::Create("Red", Color(1, 0, 0));
    auto blue = Material::Create("Blue", Color(0, 0, 1));
    // Two red and two blue casters of the same mesh. Shadows ignore the material, so the four need
    // one shadow call, while the visible boxes need one per colour.
    for (int i = 0; i < 4; ++i) AddRenderer("Box", i % 2 ? red : blue, {0, 0.5f, 10.0f + i}).SetCastShadow(true);
    AddRenderer("Box", red, {0, 0.5f, 20});  // casts none
    ParticleSettings settings;
    settings.playOnEnable = false;
    settings.maxParticles = 16;
    SceneObject& fx = SceneObject::Create("Sparkle");
    fx.Node().SetPosition({0, 1, 12});
    ParticleEffect& effect = fx.AddComponent<ParticleEffect>(settings);
    effect.Emit(5);
    const RenderStats& stats = Draw();
    EXPECT_EQ(stats.meshBatches, 2);
    EXPECT_EQ(stats.particles, 5);
    EXPECT_EQ(stats.drawCalls, 1 + 2 + 1 + 1);  // sky, two boxes, their shadows, the effect
}

TEST_F(RenderFixture, OverlaysDrawInOrderAfterTheScene) {
    std::vector<int> calls;
    _renderer->AddOverlay(10, [&calls](Batch2D& b) {
        calls.push_back(10);
        b.DrawRect({0, 0, 10, 10}, Color::White());
    });
    const int removed = _renderer->AddOverlay(5, [&calls](Batch2D&) { calls.push_back(5); });
    _renderer->AddOverlay(-1, [&calls](Batch2D&) { calls.push_back(-1); });
    // Same order as the first overlay, so it records 11 to be told apart; overlays of equal order
    // run as they were added.
    _renderer->AddOverlay(10, [&calls](Batch2D&) { calls.push_back(11); });
    Draw();
    EXPECT_EQ(calls, (std::vector<int>{-1, 5, 10, 11}));
    // All four callbacks ran, but only one of them drew a rectangle.
    EXPECT_EQ(_renderer->Stats().quads2D, 1);
    EXPECT_EQ(_renderer->Stats().drawCalls, 1 + 1);  // sky, one 2D command

    calls.clear();
    _renderer->RemoveOverlay(removed);
    Draw();
    EXPECT_EQ(calls, (std::vector<int>{-1, 10, 11}));
    // Headless frames skip drawing altogether.
    calls.clear();
    // Steps the engine's own frame loop, unlike Draw, which calls the renderer itself and so runs
    // the overlays even here.
    StepFrames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(RenderFixture, CamerasDrawInDepthOrderAndMainIsTheTaggedOne) {
    EXPECT_EQ(Camera::Main(), _camera);
    SceneObject& ui = SceneObject::Create("Overlay Camera");
    Camera& second = ui.AddComponent<Camera>();
    second.SetClearMode(CameraClear::DepthOnly);
    second.SetDepth(1);
    EXPECT_EQ(Camera::Main(), _camera);
    AddRenderer("Box", Material::Create("M"), {0, 0, 10});
    // One box, counted once for each camera that draws it.
    EXPECT_EQ(Draw().instances, 2);  // seen by both
    _camera->Owner().SetActive(false);
    // The second camera is still active but has no main camera tag, and it does not step in as a
    // replacement.
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderFixture, WorldToScreenPointMapsWhereThingsAreDrawn) {
    const float w = static_cast<float>(Eng().Input().ScreenWidth());
    const float h = static_cast<float>(Eng().Input().ScreenHeight());
    const Vec3 ahead = _camera->WorldToScreenPoint({0, 2, 20});
    // The point has the camera's own x and height, so it lands in the middle of the screen. Its z
    // is the distance ahead: 20 - (-5) = 25.
    EXPECT_NEAR(ahead.x, w * 0.5f, 0.01f);
    EXPECT_NEAR(ahead.y, h * 0.5f, 0.01f);
    EXPECT_NEAR(ahead.z, 25.0f, 1e-4f);
    // Right of the view is right on screen, above is up (touch coordinates, y up).
    EXPECT_GT(_camera->WorldToScreenPoint({1, 2, 20}).x, ahead.x);
    EXPECT_GT(_camera->WorldToScreenPoint({0, 3, 20}).y, ahead.y);
    // The bend moves a far point down on screen, as it is drawn.
    const float before = _camera->WorldToScreenPoint({0, 2, 60}).y;
    _renderer->SetBend({0, 2, 0}, 0, 0.1f);
    EXPECT_LT(_camera->WorldToScreenPoint({0, 2, 60}).y, before);
}

TEST_F(RenderFixture, HeadlessCaptureReportsThatNothingIsDrawn) {
    Image image;
    EXPECT_FALSE(_renderer->CaptureFrame(image));
    // The failure is reported twice, by the return value and in the log.
    EXPECT_TRUE(Logs().Contains("Cannot capture the frame"));
    EXPECT_TRUE(_renderer->IsHeadless());
}

TEST_F(RenderFixture, SunIsTheFirstEnabledLight) {
    EXPECT_EQ(Light::Sun(), nullptr);
    SceneObject& a = SceneObject::Create("Sun");
    a.Node().SetRotation(Quat::Euler(90, 0, 0));  // shining straight down
    Light& sun = a.AddComponent<Light>();
    SceneObject::Create("Fill").AddComponent<Light>();
    EXPECT_EQ(Light::Sun(), &sun);
    // ToLight points from the scene towards the light, against the direction it shines, so a light
    // aimed straight down gives +y.
    EXPECT_NEAR(sun.ToLight().y, 1.0f, 1e-5f);
}

TEST_F(RenderFixture, ThePointLightIsTheFirstEnabledOneThatShinesAndNeverTheSun) {
    // Sets the type explicitly, because a light added without one counts as a sun, as the last
    // light of this test shows.
    auto point = [](const char* name, float intensity) -> Light& {
        Light& light = SceneObject::Create(name).AddComponent<Light>();
        light.SetType(engine::LightType::Point);
        light.SetIntensity(intensity);
        return light;
    };
    Light& dark = point("Faded out", 0.0f);
    EXPECT_EQ(Light::ShiningPoint(), nullptr) << "a light faded to nothing does not count";
    EXPECT_EQ(Light::Sun(), nullptr) << "a point light is no sun";
    Light& face = point("Face", 1.6f);
    point("Lamp", 1.0f);
    EXPECT_EQ(Light::ShiningPoint(), &face);
    dark.SetIntensity(0.5f);
    // The dark light was created before the others, so it takes first place as soon as it has some
    // intensity, although the second one is brighter.
    EXPECT_EQ(Light::ShiningPoint(), &dark);
    Light& sun = SceneObject::Create("Sun").AddComponent<Light>();
    EXPECT_EQ(Light::Sun(), &sun);
    face.Owner().SetActive(false);
    dark.Owner().SetActive(false);
    // With the first two inactive the choice moves on to the third; the sun, active as well, is
    // passed over.
    EXPECT_EQ(Light::ShiningPoint()->Owner().Name(), "Lamp");
}
