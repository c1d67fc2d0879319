// Loading animator graphs and clip files from the content folder, each file
// read and checked once per run and then shared by every model that uses it
// (a level of soldiers shares one graph).
//
// Paths are AnimatorRef paths: "animators/demo_soldier" is
// content/animators/demo_soldier.json, "animators/demo_rifle.clips" is
// content/animators/demo_rifle.clips.json. A clip file is {"clips": {...}}
// (clip.h); a graph file (animator_graph.h) may be used as a clip file too.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/anim/animator_graph.h"
#include "platform/anim/clip.h"

namespace brack {

class ContentLibrary;

// Failures are remembered too, so a thousand soldiers with a broken graph
// cost one parse. `first_report` tells the caller whether this failure is new
// (log it) or was already reported.
std::shared_ptr<const AnimatorGraph> load_animator_graph(ContentLibrary* content,
                                                         const std::string& path,
                                                         std::string& error,
                                                         bool* first_report = nullptr);
std::shared_ptr<const ClipSet> load_clip_set(ContentLibrary* content, const std::string& path,
                                             std::string& error, bool* first_report = nullptr);

// The file behind an animator path, or empty when none exists (or the path
// tries to leave the content folder).
std::filesystem::path resolve_animator_file(ContentLibrary* content, const std::string& path);

// Forgets every loaded graph and clip file (tests that rewrite fixtures).
void clear_animation_content_cache();

}  // namespace brack
