#include "CoreFixture.h"

namespace fh::test {
namespace {

using Lifecycle = CoreTest;

TEST_F(Lifecycle, AwakeThenOnEnableAtCreationStartOnFirstFrame) {
  auto* r = GameObject::Create("a")->AddComponent<Recorder>();
  r->journal = &log;  // set after Awake: outside a build scope Awake runs at once
  EXPECT_TRUE(log.empty());
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{".Start", ".Update", ".LateUpdate"}));
}

TEST_F(Lifecycle, BuildScopeDefersAwakeUntilFieldsAreSet) {
  {
    Engine::BuildScope scope;
    GameObject* parent = GameObject::Create("parent");
    auto* a = parent->AddComponent<Recorder>();
    a->journal = &log;
    a->label = "a";
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    auto* b = child->AddComponent<Recorder>();
    b->journal = &log;
    b->label = "b";
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                           "b.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledAndInactiveGetNoUpdateAndStartWaitsForEnable) {
  Recorder* r;
  GameObject* go;
  {
    Engine::BuildScope scope;
    go = GameObject::Create("x");
    r = go->AddComponent<Recorder>();
    r->journal = &log;
    r->set_enabled(false);
  }
  EXPECT_EQ(log, (std::vector<std::string>{".Awake"}));
  Frames(2);
  EXPECT_EQ(log.size(), 1u);
  r->set_enabled(true);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{".Awake", ".OnEnable", ".Start", ".Update", ".LateUpdate"}));
  log.clear();
  go->SetActive(false);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{".OnDisable"}));
  log.clear();
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{".OnEnable", ".Update", ".LateUpdate"}));  // Start only once
}

TEST_F(Lifecycle, InactiveParentKeepsChildAsleepUntilActivated) {
  GameObject* parent;
  {
    Engine::BuildScope scope;
    parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    auto* r = child->AddComponent<Recorder>();
    r->journal = &log;
  }
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(parent->transform()->GetChild(0)->gameObject()->activeInHierarchy());
  EXPECT_TRUE(parent->transform()->GetChild(0)->gameObject()->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{".Awake", ".OnEnable"}));
}

TEST_F(Lifecycle, DestroyAtEndOfFrameThenRefReadsNull) {
  GameObject* go = GameObject::Create("doomed");
  GameObject* child = GameObject::Create("kid");
  child->transform()->SetParent(go->transform());
  auto* r = child->AddComponent<Recorder>();
  r->journal = &log;
  Ref<GameObject> ref(go);
  Ref<Recorder> childRef(r);
  Ref<Transform> transformRef(go->transform());
  Frames(1);
  log.clear();
  Destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{".Update", ".LateUpdate", ".OnDisable", ".OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(transformRef);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(GameObject::Find("kid"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
  Ref<GameObject> ref(GameObject::Create("later"));
  Destroy(ref.get(), 0.5f);
  Advance(0.45);
  EXPECT_TRUE(ref);
  Advance(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, FindByNamePathAndTagSeeOnlyActiveObjects) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A");
  a->transform()->SetParent(root->transform());
  GameObject* b = GameObject::Create("B");
  b->transform()->SetParent(a->transform());
  b->tag = "Player";
  EXPECT_EQ(GameObject::Find("B"), b);
  EXPECT_EQ(GameObject::Find("Root/A/B"), b);
  EXPECT_EQ(GameObject::FindWithTag("Player"), b);
  EXPECT_EQ(root->transform()->Find("A/B"), b->transform());
  a->SetActive(false);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Player").empty());
  EXPECT_EQ(root->transform()->GetChild(5), nullptr);  // logs, does not crash
}

TEST_F(Lifecycle, SiblingIndexOrdersChildren) {
  GameObject* root = GameObject::Create("r");
  std::vector<GameObject*> kids;
  for (const char* n : {"c0", "c1", "c2"}) {
    kids.push_back(GameObject::Create(n));
    kids.back()->transform()->SetParent(root->transform());
  }
  kids[2]->transform()->SetSiblingIndex(0);
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name, "c2");
  EXPECT_EQ(root->transform()->GetChild(1)->gameObject()->name, "c0");
  EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 1);
}

TEST_F(Lifecycle, TransformWorldPoseAndEulerRoundTrip) {
  GameObject* parent = GameObject::Create("p");
  parent->transform()->set_position({10, 0, 0});
  parent->transform()->set_eulerAngles({0, 90, 0});
  GameObject* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->set_localPosition({0, 0, 2});  // 2 m ahead of a parent facing +X
  const glm::vec3 p = child->transform()->position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  EXPECT_NEAR(child->transform()->eulerAngles().y, 90, 1e-3);
  child->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform()->localPosition().x, 12, 1e-4);
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 45, 5), glm::vec3(0, 270, 180)}) {
    const glm::vec3 back = QuatToEuler(EulerToQuat(e));
    const glm::quat a = EulerToQuat(e), b = EulerToQuat(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4) << e.x << "," << e.y << "," << e.z;
  }
  GameObject* looker = GameObject::Create("l");
  looker->transform()->LookAt(glm::vec3(5, 0, 0));
  EXPECT_NEAR(looker->transform()->forward().x, 1, 1e-4);
}

}  // namespace
}  // namespace fh::test
