#pragma once
// Everything a game component needs from the engine core.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
