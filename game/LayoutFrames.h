#pragma once

namespace engine {
class Node;
}

/// Plays frames `firstFrame` to `lastFrame` of the timeline of `layoutFile` once on `node` (the
/// layout's root, or the layer holding it). Nothing is played when the layout has no timeline
/// (the loader has said why).
void playLayoutFrames(engine::Node* node, const char* layoutFile, int firstFrame, int lastFrame);

/// Loads `layoutFile` at the visible size, adds it to `parent` and plays its entrance frames
/// `firstFrame` to `lastFrame` once. The layout's root, or null (nothing added) when the layout
/// cannot be loaded.
engine::Node* addLayoutWithEntrance(engine::Node* parent, const char* layoutFile, int firstFrame,
                                    int lastFrame);
