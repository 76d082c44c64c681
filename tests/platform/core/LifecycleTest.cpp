/*
 * Pins down when the engine calls a component's methods, how objects are destroyed and found, and
 * how transforms pass movement down a hierarchy. Recorder components write into the fixture's
 * journal, and the tests compare the whole journal, so a missing, extra or reordered call fails.
 * Calls made directly take effect at once or wait for the end of a build scope or a frame, and
 * many tests check the state on both sides of that point. The transform tests use small poses
 * whose results can be worked out by hand.
 */
#include "CoreFixture.h"

namespace fh::test {
namespace {

using Lifecycle = CoreTest;

TEST_F(Lifecycle, AwakeThenOnEnableAtCreationStartOnFirstFrame) {
  auto* r = SceneObject::Create("a")->AddComponent<Recorder>();
  r->journal = &log;  // set after OnCreate: outside a build scope OnCreate runs at once
  // OnCreate and OnEnable have already run inside AddComponent, when journal was still null, so
  // Note() dropped them.
  EXPECT_TRUE(log.empty());
  Frames(1);
  // The label is empty here, hence entries that begin with a bare dot.
  EXPECT_EQ(log, (std::vector<std::string>{".OnStart", ".OnFrame", ".OnLateFrame"}));
}

TEST_F(Lifecycle, BuildScopeDefersAwakeUntilFieldsAreSet) {
  {
    // Holds back OnCreate and OnEnable until the closing brace, so both find the fields and the
    // parent already set.
    Engine::BuildScope scope;
    SceneObject* parent = SceneObject::Create("parent");
    auto* a = parent->AddComponent<Recorder>();
    a->journal = &log;
    a->label = "a";
    SceneObject* child = SceneObject::Create("child");
    child->transform()->SetParent(parent->transform());
    auto* b = child->AddComponent<Recorder>();
    b->journal = &log;
    b->label = "b";
    EXPECT_TRUE(log.empty());
  }
  // On leaving the scope the calls go object by object: a is created and enabled before b is
  // created.
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable"}));
  log.clear();
  Frames(1);
  // Within a frame the order is by phase instead: both OnStart calls, then both OnFrame, then both
  // OnLateFrame.
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnStart", "b.OnStart", "a.OnFrame", "b.OnFrame", "a.OnLateFrame",
                                           "b.OnLateFrame"}));
}

TEST_F(Lifecycle, DisabledAndInactiveGetNoUpdateAndStartWaitsForEnable) {
  Recorder* r;
  SceneObject* go;
  {
    Engine::BuildScope scope;
    go = SceneObject::Create("x");
    r = go->AddComponent<Recorder>();
    r->journal = &log;
    // Disabling inside the scope comes before the deferred calls, so OnCreate still runs but
    // OnEnable does not.
    r->set_enabled(false);
  }
  EXPECT_EQ(log, (std::vector<std::string>{".OnCreate"}));
  Frames(2);
  EXPECT_EQ(log.size(), 1u);
  r->set_enabled(true);
  Frames(1);
  // OnStart was held back through the two disabled frames and comes in the first frame after
  // enabling, ahead of OnFrame.
  EXPECT_EQ(log, (std::vector<std::string>{".OnCreate", ".OnEnable", ".OnStart", ".OnFrame", ".OnLateFrame"}));
  log.clear();
  go->SetActive(false);
  Frames(1);
  // The frame run while inactive adds nothing after OnDisable.
  EXPECT_EQ(log, (std::vector<std::string>{".OnDisable"}));
  log.clear();
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{".OnEnable", ".OnFrame", ".OnLateFrame"}));  // OnStart only once
}

TEST_F(Lifecycle, InactiveParentKeepsChildAsleepUntilActivated) {
  SceneObject* parent;
  {
    Engine::BuildScope scope;
    parent = SceneObject::Create("p");
    // Unlike a disabled component, one below an inactive parent does not even get OnCreate until
    // the parent is activated.
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("c");
    child->transform()->SetParent(parent->transform());
    auto* r = child->AddComponent<Recorder>();
    r->journal = &log;
  }
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(parent->transform()->GetChild(0)->sceneObject()->activeInHierarchy());
  // activeSelf is the object's own flag, still on; activeInHierarchy also takes the parent into
  // account.
  EXPECT_TRUE(parent->transform()->GetChild(0)->sceneObject()->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{".OnCreate", ".OnEnable"}));
}

TEST_F(Lifecycle, DestroyAtEndOfFrameThenRefReadsNull) {
  SceneObject* go = SceneObject::Create("doomed");
  SceneObject* child = SceneObject::Create("kid");
  child->transform()->SetParent(go->transform());
  auto* r = child->AddComponent<Recorder>();
  r->journal = &log;
  // The three refs cover the destroyed object itself, its transform and a component on its child,
  // since destroying the parent must clear them all.
  Ref<SceneObject> ref(go);
  Ref<Recorder> childRef(r);
  Ref<Transform> transformRef(go->transform());
  Frames(1);
  log.clear();
  Destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  Frames(1);
  // Destroy() only marks the object: it gets one more full frame, and OnDisable and OnDestroy
  // follow after OnLateFrame.
  EXPECT_EQ(log, (std::vector<std::string>{".OnFrame", ".OnLateFrame", ".OnDisable", ".OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(transformRef);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(SceneObject::Find("kid"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
  Ref<SceneObject> ref(SceneObject::Create("later"));
  Destroy(ref.get(), 0.5f);
  // 0.45 s falls just short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and
  // passes it.
  Advance(0.45);
  EXPECT_TRUE(ref);
  Advance(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, FindByNamePathAndTagSeeOnlyActiveObjects) {
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* a = SceneObject::Create("A");
  a->transform()->SetParent(root->transform());
  SceneObject* b = SceneObject::Create("B");
  b->transform()->SetParent(a->transform());
  b->tag = "Player";
  EXPECT_EQ(SceneObject::Find("B"), b);
  EXPECT_EQ(SceneObject::Find("Root/A/B"), b);
  EXPECT_EQ(SceneObject::FindTagged("Player"), b);
  EXPECT_EQ(root->transform()->Find("A/B"), b->transform());
  // Only the middle object is switched off. B keeps its own flag but is inactive through its
  // parent, and so drops out of the searches.
  a->SetActive(false);
  EXPECT_EQ(SceneObject::Find("B"), nullptr);
  EXPECT_EQ(SceneObject::FindTagged("Player"), nullptr);
  EXPECT_TRUE(SceneObject::FindAllTagged("Player").empty());
  EXPECT_EQ(root->transform()->GetChild(5), nullptr);  // logs, does not crash
}

TEST_F(Lifecycle, SiblingIndexOrdersChildren) {
  SceneObject* root = SceneObject::Create("r");
  std::vector<SceneObject*> kids;
  for (const char* n : {"c0", "c1", "c2"}) {
    kids.push_back(SceneObject::Create(n));
    kids.back()->transform()->SetParent(root->transform());
  }
  // Moving c2 to the front shifts the others back by one, giving c2, c0, c1.
  kids[2]->transform()->SetSiblingIndex(0);
  EXPECT_EQ(root->transform()->GetChild(0)->sceneObject()->name, "c2");
  EXPECT_EQ(root->transform()->GetChild(1)->sceneObject()->name, "c0");
  EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 1);
}

TEST_F(Lifecycle, TransformWorldPoseAndEulerRoundTrip) {
  SceneObject* parent = SceneObject::Create("p");
  parent->transform()->set_position({10, 0, 0});
  parent->transform()->set_angles({0, 90, 0});
  SceneObject* child = SceneObject::Create("c");
  // With false the child keeps its local values and is placed relative to the new parent.
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->set_localPosition({0, 0, 2});  // 2 m ahead of a parent facing +X
  // The parent's 90 degree yaw turns local (0, 0, 2) into (2, 0, 0); added to the parent's (10, 0,
  // 0) that makes x = 12.
  const glm::vec3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  EXPECT_NEAR(child->transform()->angles().y, 90, 1e-3);
  // With true the world pose is kept, so without a parent the local x becomes the former world x,
  // 12.
  child->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform()->localPosition().x, 12, 1e-4);
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 45, 5), glm::vec3(0, 270, 180)}) {
    const glm::vec3 back = QuatToEuler(EulerToQuat(e));
    const glm::quat a = EulerToQuat(e), b = EulerToQuat(back);
    // Different angle triples can describe one rotation, and so can q and -q. Comparing the
    // quaternions by the absolute value of their dot product accepts both.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4) << e.x << "," << e.y << "," << e.z;
  }
  SceneObject* looker = SceneObject::Create("l");
  looker->transform()->LookAt(glm::vec3(5, 0, 0));
  EXPECT_NEAR(looker->transform()->forward().x, 1, 1e-4);
}

// Frames only: no OnLateFrame, so the loop drops it from that moment after its first pass.
class FrameOnly : public Component {
  FH_COMPONENT(FrameOnly)
 public:
  // Has to be set before the first frame, as OnFrame does not check it for null.
  std::vector<std::string>* journal = nullptr;
  std::string label;
  void OnFrame() override { journal->push_back(label + ".OnFrame"); }
};

TEST_F(Lifecycle, IdleMomentsDropOutWithoutReorderingTheOthers) {
  auto* a = SceneObject::Create("a")->AddComponent<Recorder>();
  auto* b = SceneObject::Create("b")->AddComponent<FrameOnly>();
  SceneObject* cObject = SceneObject::Create("c");
  auto* c = cObject->AddComponent<Recorder>();
  for (auto* r : {a, c}) r->journal = &log;
  a->label = "a", b->label = "b", c->label = "c";
  b->journal = &log;
  // Gets the OnStart calls and the first pass over b's empty OnLateFrame out of the way before the
  // journal is cleared.
  Frames(2);
  log.clear();
  Destroy(cObject);
  auto* d = SceneObject::Create("d")->AddComponent<Recorder>();
  d->journal = &log;
  d->label = "d";
  Frames(2);
  // In the first frame the doomed c still takes its turn between b and d, and the newcomer d
  // starts before any OnFrame. In the second, c is gone and a, b, d keep their order.
  EXPECT_EQ(log, (std::vector<std::string>{"d.OnStart", "a.OnFrame", "b.OnFrame", "c.OnFrame", "d.OnFrame",
                                           "a.OnLateFrame", "c.OnLateFrame", "d.OnLateFrame", "c.OnDisable",
                                           "c.OnDestroy", "a.OnFrame", "b.OnFrame", "d.OnFrame", "a.OnLateFrame",
                                           "d.OnLateFrame"}));
}

TEST_F(Lifecycle, AncestorMovesAndReparentingReachCachedDescendants) {
  Transform* root = SceneObject::Create("root")->transform();
  Transform* mid = SceneObject::Create("mid")->transform();
  Transform* leaf = SceneObject::Create("leaf")->transform();
  mid->SetParent(root, false);
  leaf->SetParent(mid, false);
  leaf->set_localPosition({0, 0, 1});
  EXPECT_NEAR(leaf->position().z, 1, 1e-5);  // cached now
  // Versions are compared for change only; the tests do not rely on how far the number moves.
  uint64_t seen = leaf->version();
  const uint64_t rootSeen = root->version();
  leaf->set_localPosition({0, 0, 2});
  EXPECT_EQ(root->version(), rootSeen) << "a child's move is not its parent's";
  EXPECT_NE(leaf->version(), seen);
  seen = leaf->version();
  root->SetPositionAndRotation({5, 0, 0}, EulerToQuat({0, 90, 0}));
  EXPECT_NE(leaf->version(), seen);
  // The root's yaw turns the leaf's (0, 0, 2) into (2, 0, 0), and the root's x of 5 makes 7. A
  // stale cached position would still read 0.
  EXPECT_NEAR(leaf->position().x, 7, 1e-4);
  EXPECT_NEAR(leaf->forward().x, 1, 1e-4);
  Transform* other = SceneObject::Create("other")->transform();
  other->set_position({0, 10, 0});
  seen = leaf->version();
  // Only mid is moved to the new parent, yet the leaf below it must notice: (0, 10, 0) plus its
  // local (0, 0, 2).
  mid->SetParent(other, false);
  EXPECT_NE(leaf->version(), seen);
  EXPECT_NEAR(leaf->position().y, 10, 1e-4);
  EXPECT_NEAR(leaf->position().z, 2, 1e-4);
}

}  // namespace
}  // namespace fh::test
