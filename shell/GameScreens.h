#pragma once

namespace engine {
class Node;
}

/// Installs the game's screens into the hooks through which the lower layers hand over to them:
/// the game-over screen after a round, a fresh game layer under a fresh home screen after the
/// tutorial and after a replay, the mission check after a replay, and the pause screen
/// (RuntimeParam::pauseLayerFactory). GameApp calls it when it is made.
void installScreenFlow();

/// Adds a fresh game layer and, above it, a fresh home screen to `parent` at order 0; a layer that
/// cannot be set up is left out with a log line.
void addFreshRound(engine::Node* parent);
