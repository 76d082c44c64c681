#pragma once
// The UI's engine system. Each frame, after OnFrame: lay out every canvas and route the queued
// pointer events. In the render moment: lay out again (OnLateFrame may have moved things),
// collect the draw commands of the visible canvases in sort order, run OnDrawGui on every active
// enabled behaviour (immediate-mode GUI, drawn on top), and hand the list to the renderer at
// the end of the frame, after the 3D pass.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiDrawList.h"

namespace fh {

class Canvas;
class CanvasScaling;
class Graphic;
class GraphicRaycaster;
class UiRect;
class Transform;
class UiComponent;

// Turns a draw list into pixels (the GL renderer); headless runs have none.
class IUiRenderer {
 public:
  virtual ~IUiRenderer() = default;
  virtual void Draw(const UiDrawList& list) = 0;
};

struct PointerRecord {  // one routed pointer event, kept for the immediate-mode GUI
  int pointerId;
  PointerPhase phase;
  glm::vec2 position;
};

class UiSystem final : public EngineSystem {
 public:
  // The one UI system; registered with the engine on first use.
  static UiSystem& Get();

  // Size of the window in its own pixels (what pointer positions and ScreenRect use);
  // 1280x720 until the app says otherwise. The renderer scales to the drawable's pixels.
  void SetScreenSize(int width, int height);
  glm::ivec2 screenSize() const { return screen_; }

  // Attaches the renderer that draws each frame's list at the end of the frame (null detaches).
  void SetRenderer(IUiRenderer* renderer) { renderer_ = renderer; }
  // Whether the render moment fills the draw list while no renderer is attached (yes unless
  // told otherwise). The headless game says no: nothing there reads the list, so its frames
  // skip collecting the canvases' commands and the immediate-mode GUI's, which only drew.
  void SetDrawListWanted(bool wanted) { drawListWanted_ = wanted; }

  // Lays out every canvas now and refreshes what pointers can hit.
  void UpdateLayout();
  // The commands drawn by the last render moment (empty when it had no renderer and the list
  // was not wanted).
  const UiDrawList& drawList() const { return drawList_; }

  // Pointer routing (EventSystem's entry points use these).
  void QueuePointer(int pointerId, PointerPhase phase, glm::vec2 position);
  void RoutePointer(int pointerId, PointerPhase phase, glm::vec2 position);
  struct Hit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
  };
  std::optional<Hit> RaycastTop(glm::vec2 position) const;
  bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
  // Pointer events routed since the last render moment, oldest first.
  const std::vector<PointerRecord>& framePointerEvents() const { return frameEvents_; }

  // Canvases register themselves on creation.
  void RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);

  void AfterFrame() override;
  void Render() override;
  void EndOfFrame() override;
  void OnEngineReset() override;

 private:
  UiSystem();
  struct Entry {  // one graphic in draw order
    Graphic* graphic;
    UiRect* rect;
    Canvas* canvas;  // nearest canvas
    UiClip clip;
    bool raycastable;
  };
  struct Layer {  // a root canvas or a nested one with its own sorting
    Canvas* canvas;
    int sortingOrder;
    int order;  // tie-break: registration order
    std::vector<Entry> entries;
  };
  struct PointerState {
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    Ref<SceneObject> press;  // got the down (or is the click target when nothing takes downs)
    Ref<SceneObject> click;
    Ref<SceneObject> drag;
    bool dragging = false;
    bool eligibleForClick = true;
  };
  struct WalkState {
    Layer* layer;
    Canvas* canvas;
    UiClip clip;
    bool visible;
    bool raycastable;
    float pixelsPerUnit;
  };
  struct TreeComponent {  // a UI component and its roles in the walk (fixed by its type)
    UiComponent* ui;
    Canvas* canvas;
    GraphicRaycaster* raycaster;  // a canvas's
    Graphic* graphic;
    bool mask;
  };
  struct TreeNode {  // one object of a canvas's tree, in depth-first order
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    UiRect* rect = nullptr;
    uint32_t first = 0, count = 0;            // its UI components, in treeComponents_
    uint32_t end = 0;                         // one past its subtree
    uint32_t depth = 0;                       // 0 for the root canvas's object
    bool canvases = false, graphics = false;  // whether any of its UI components is one
  };
  struct Tree {
    Canvas* canvas = nullptr;
    CanvasScaling* scaler = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    std::vector<TreeNode> nodes;
    uint32_t depth = 0;  // levels
  };
  struct Level {  // the walk's state at one depth: the results the children are laid out in
    Rect rect;
    const glm::mat4* matrix = nullptr;
    glm::mat4 local{1.0f};  // the matrix of an object without a rect
    uint64_t serial = 0;    // of the rect whose results these are, or 0
    WalkState state{};
  };

  void LayoutCanvas(Canvas* root, int order);
  const Tree& TreeOf(Canvas* root);
  void ListTree(Tree& tree, Transform* t, uint32_t depth);
  void WalkTree(const Tree& tree, const Rect& rootRect, const glm::mat4& toScreen, uint64_t rootSerial,
                const WalkState& rootState);
  Layer& NewLayer(Canvas* canvas, int sortingOrder, int order);
  void Populate();
  void RunOnGUI();
  void Down(int id, glm::vec2 position);
  void Move(int id, glm::vec2 position);
  void Up(int id, glm::vec2 position, bool cancelled);
  bool RoutingEnabled() const;

  std::vector<Canvas*> canvases_;
  std::vector<std::unique_ptr<Layer>> layers_;  // sorted bottom to top after layout
  std::vector<PointerRecord> queue_;
  std::vector<PointerRecord> frameEvents_;
  std::map<int, PointerState> pointers_;
  // Each root canvas's tree as the layout walks it, listed once and kept while no object or
  // component comes or goes (Engine::structureVersion) and no hierarchy changes
  // (Transform::hierarchyVersion); what is active and enabled is read as the walk goes.
  std::vector<Tree> trees_;
  std::vector<TreeComponent> treeComponents_;
  uint64_t treeStructure_ = ~uint64_t{0};
  uint64_t treeHierarchy_ = ~uint64_t{0};
  std::vector<Level> walk_;      // by depth, kept from frame to frame
  std::vector<char> rootFlags_;  // per registered canvas: no canvas above it (same keeping)
  std::vector<Canvas*> walkCanvases_;
  std::vector<char> walkRootFlags_;
  std::vector<std::unique_ptr<Layer>> spareLayers_;  // the last pass's, to be used again
  bool treeChangeLogged_ = false;
  const Engine& engine_ = Engine::Get();
  std::vector<Component*> guiComponents_;  // may draw with GUI, in object order
  std::vector<Component*> guiPass_;        // this pass's snapshot of the enabled ones
  uint64_t guiVersion_ = ~uint64_t{0};
  uint64_t guiActivity_ = ~uint64_t{0};
  bool guiPassStale_ = true;
  glm::ivec2 screen_{1280, 720};
  UiDrawList drawList_;
  IUiRenderer* renderer_ = nullptr;
  bool drawListWanted_ = true;
};

}  // namespace fh
