/*
 * Covers scene loading, templates, access to fields and objects by path, and seeded random
 * numbers. The fixture registers two small scenes and starts in the first, so a test can tell by
 * the root object's name which scene is loaded. Scene changes are requested first and carried out
 * by the next frame. Fields are read and written as JSON through a component's Inspect(), and
 * objects are addressed by JSON arrays of names, child indexes or registered instances.
 */
#include "CoreFixture.h"

#include "platform/core/Inspector.h"

namespace fh::test {
namespace {

class Scenes : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SceneManager::SetBuildList({
        {"First", [] { SceneObject::Create("FirstRoot"); }},
        {"Second", [] { SceneObject::Create("SecondRoot"); }},
    });
    // Loads at once instead of at a frame's end, so that FirstRoot exists before the test body
    // starts.
    SceneManager::LoadSceneNow(0);
  }
};

TEST_F(Scenes, LoadHappensAtTheEndOfTheFrame) {
  EXPECT_NE(SceneObject::Find("FirstRoot"), nullptr);
  SceneManager::LoadScene("Second");
  EXPECT_NE(SceneObject::Find("FirstRoot"), nullptr);
  // The request alone changes nothing: the old scene stays active, and its objects can still be
  // found, until a frame has run.
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  Frames(1);
  EXPECT_EQ(SceneObject::Find("FirstRoot"), nullptr);
  EXPECT_NE(SceneObject::Find("SecondRoot"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
}

TEST_F(Scenes, SurvivorsKeepLivingAcrossLoads) {
  SceneObject* keeper = SceneObject::Create("Keeper");
  SceneObject* kid = SceneObject::Create("KeeperChild");
  kid->transform()->SetParent(keeper->transform());
  KeepAcrossScenes(keeper);
  // The ref watches the child, although only the parent was marked to be kept, to show that the
  // whole subtree survives.
  Ref<SceneObject> ref(kid);
  SceneManager::LoadScene(1);
  Frames(1);
  SceneManager::LoadScene(0);
  Frames(1);
  EXPECT_TRUE(ref);
  EXPECT_NE(SceneObject::Find("Keeper/KeeperChild"), nullptr);
  EXPECT_NE(SceneObject::Find("FirstRoot"), nullptr);
}

TEST_F(Scenes, UnknownSceneLoadsNothing) {
  // The build list has two entries, so index 7 is as unknown as the name "Nowhere". The current
  // scene stays loaded.
  SceneManager::LoadScene(7);
  SceneManager::LoadScene("Nowhere");
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(Scenes, TemplatesBuildFreshTreesEachTime) {
  Template tpl{"Crate", [] {
                 SceneObject* root = SceneObject::Create("Crate");
                 SceneObject::Create("Lid")->transform()->SetParent(root->transform());
                 return root;
               }};
  // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
  SceneObject* a = Instantiate(tpl, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  SceneObject* b = Instantiate(tpl);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->transform()->childCount(), 1);
  EXPECT_NEAR(a->transform()->position().y, 2, 1e-6);
  // A template without a build function yields null.
  EXPECT_EQ(Instantiate(Template{}), nullptr);
}

class Tunable : public Component {
  FH_COMPONENT(Tunable)
 public:
  // A plain struct with its own Inspect() can be nested in a component; its fields are then
  // reached as "UI_Panels.count".
  struct Panels {
    Ref<SceneObject> pausedPanel;
    int count = 0;
    void Inspect(Inspector& in) {
      in.Field("pausedPanel", pausedPanel);
      in.Field("count", count);
    }
  };
  float maxspeed = 80;
  std::string label = "x";
  Panels UI_Panels;
  std::vector<Ref<SceneObject>> objects;
  std::vector<float> speeds{1, 2};
  void Inspect(Inspector& in) override {
    in.Field("maxspeed", maxspeed);
    in.Field("label", label);
    in.Field("UI_Panels", UI_Panels);
    in.Field("objects", objects);
    in.Field("speeds", speeds);
    // Computed on reading, with no field behind it: 80 reads as 160, and writing to it is refused.
    in.ReadOnly("doubled", maxspeed * 2);
  }
};

TEST_F(Scenes, InspectorReadsAndWritesFieldsByDottedPath) {
  SceneObject* holder = SceneObject::Create("Holder");
  SceneObject* panel = SceneObject::Create("Panel");
  panel->transform()->SetParent(holder->transform());
  auto* t = holder->AddComponent<Tunable>();
  t->UI_Panels.pausedPanel = panel;
  t->objects = {panel, nullptr};

  EXPECT_EQ(GetField(*t, "maxspeed").value, 80);
  // A reference reads as the path of names from the root down to the object, and an empty one as
  // JSON null.
  EXPECT_EQ(GetField(*t, "UI_Panels.pausedPanel").value, Json::array({"Holder", "Panel"}));
  EXPECT_EQ(GetField(*t, "objects.1").value, nullptr);
  EXPECT_EQ(GetField(*t, "doubled").value, 160);
  EXPECT_TRUE(SetField(*t, "maxspeed", 120).ok);
  EXPECT_FLOAT_EQ(t->maxspeed, 120);
  EXPECT_TRUE(SetField(*t, "speeds.1", 9).ok);
  EXPECT_FLOAT_EQ(t->speeds[1], 9);
  EXPECT_TRUE(SetField(*t, "UI_Panels.pausedPanel", nullptr).ok);
  EXPECT_FALSE(t->UI_Panels.pausedPanel);
  // Paths may mix names and child indexes; Holder's child 0 is Panel.
  EXPECT_TRUE(SetField(*t, "objects.0", Json::array({"Holder", 0})).ok);

  struct Bad {
    const char* field;
    Json value;
  };
  // In order: an unknown field, a wrong type, an index past the two speeds, a read-only value, a
  // path into a plain string, and an object path that leads nowhere.
  for (const Bad& bad : {Bad{"nope", 1}, Bad{"maxspeed", "fast"}, Bad{"speeds.5", 1}, Bad{"doubled", 3},
                         Bad{"label.inner", 1}, Bad{"objects.0", Json::array({"Nowhere"})}}) {
    EXPECT_FALSE(SetField(*t, bad.field, bad.value).ok) << bad.field;
  }
  const Json all = ListFields(*t);
  EXPECT_EQ(all["UI_Panels"]["count"], 0);
  // Tunable does not list "enabled" itself, yet it appears beside the component's own fields.
  EXPECT_EQ(all["enabled"], true);
  EXPECT_FALSE(GetField(*t, "objects.x").ok);
}

TEST_F(Scenes, PathsResolveByNameIndexAndInstance) {
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* twin1 = SceneObject::Create("Twin");
  SceneObject* twin2 = SceneObject::Create("Twin");
  twin1->transform()->SetParent(root->transform());
  twin2->transform()->SetParent(root->transform());
  EXPECT_EQ(ResolveObjectPath(Json::array({"Root", 1})), twin2);
  EXPECT_EQ(ResolveObjectPath(Json::array({"Root", "Twin"})), twin1);
  // A name finds the first of the twins, so the path of the second uses its child index; otherwise
  // it would lead back to twin1.
  EXPECT_EQ(PathOf(twin2), Json::array({"Root", 1}));
  EXPECT_EQ(ResolveObjectPath(PathOf(twin2)), twin2);
  Inspection::RegisterInstance("Holder", [twin2] { return twin2; });
  // A step of the form {"instance": name} starts from the object that the registered function
  // returns.
  EXPECT_EQ(ResolveObjectPath(Json::array({Json{{"instance", "Holder"}}})), twin2);
  std::string error;
  EXPECT_EQ(ResolveObjectPath(Json::array({"Root", 5}), &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(Scenes, SeededRandomRepeatsAndHonoursItsBounds) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(7, 15));
  Random::InitState(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(7, 15), first[static_cast<size_t>(i)]);
  bool sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(0, 3);
    EXPECT_GE(v, 0);
    // The upper bound is excluded for ints but allowed for floats, so 2 is the largest int that
    // Range(0, 3) gives.
    EXPECT_LT(v, 3);
    const float f = Random::Range(0.0f, 1.0f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
    sawTop = sawTop || v == 2;
  }
  EXPECT_TRUE(sawTop);
  // An empty int range returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace fh::test
