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
class Graphic;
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
  struct Node {  // what the walk needs of an object's components
    const SceneObject* object = nullptr;
    UiRect* rect = nullptr;
    uint32_t first = 0, count = 0;  // its UI components, in nodeComponents_
  };

  void LayoutCanvas(Canvas* root, int order);
  const Node& NodeOf(SceneObject* object);
  void WalkObject(SceneObject* object, const Rect& parentRect, const glm::mat4& parentMatrix, uint64_t parentSerial,
                  WalkState state, bool isRoot);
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
  // The layout walk's snapshots of each object's UI components and children, stacked as it
  // goes down (read by index, so growing them in a nested call moves nothing under a caller)
  // and kept from frame to frame so the walk allocates nothing.
  template <class T>
  struct WalkStack {  // a stack of snapshots that only grows its storage
    std::vector<T> items;
    size_t size = 0;
    size_t Push(const T* first, size_t count) {  // the index of the first pushed
      const size_t at = size;
      if (at + count > items.size()) items.resize(2 * (at + count));
      std::copy_n(first, count, items.data() + at);
      size = at + count;
      return at;
    }
  };
  WalkStack<UiComponent*> walkComponents_;
  WalkStack<Transform*> walkChildren_;
  // Each visited object's rect and UI components, found once and kept while no object or
  // component comes or goes (Engine::structureVersion): an open-addressing table by object.
  std::vector<Node> nodes_;
  std::vector<UiComponent*> nodeComponents_;
  size_t nodeCount_ = 0;
  uint64_t nodeVersion_ = ~uint64_t{0};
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
