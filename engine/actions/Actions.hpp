#pragma once

// Every action of the engine in one include.
#include "engine/actions/Blink.hpp"
#include "engine/actions/DelayTime.hpp"
#include "engine/actions/Ease.hpp"
#include "engine/actions/Fade.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/Move.hpp"
#include "engine/actions/Repeat.hpp"
#include "engine/actions/Rotate.hpp"
#include "engine/actions/Scale.hpp"
#include "engine/actions/Sequence.hpp"
#include "engine/actions/Spawn.hpp"
#include "engine/actions/Tint.hpp"
