// The order of the source folders, read from the sources themselves. The
// engine (platform) includes no game folder; a game folder includes only
// itself and the folders below it; the app sits on top. The build already
// refuses engine -> game and game -> app includes (each layer has its own
// include root); between game folders only this test keeps the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace brack {
namespace {

namespace fs = std::filesystem;

// Lowest first. A new folder of src/ gets its place here.
const std::vector<std::string> kFolderOrder = {
    "platform", "core", "audio", "promo", "enemies", "vehicles", "zombies",
    "player",   "hud",  "menus", "app",
};

// Upward includes that exist today and are being taken out. Each entry is
// "<file under src/> -> <included header>". Keep this list empty: an entry
// is a debt, never a way to land a new upward include.
const std::set<std::string> kKnownUpwardIncludes = {
};

struct Include {
  std::string file;    // relative to src/
  std::string header;  // as written
};

int rank_of(const std::string& folder) {
  auto it = std::find(kFolderOrder.begin(), kFolderOrder.end(), folder);
  return it == kFolderOrder.end() ? -1 : static_cast<int>(it - kFolderOrder.begin());
}

std::string top_folder(const std::string& path) { return path.substr(0, path.find('/')); }

fs::path source_root() { return fs::path(BRACK_SOURCE_DIR) / "src"; }

std::vector<Include> project_includes() {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*["<]([^">]+)[">])re");
  const fs::path root = source_root();
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), root).generic_string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, kInclude)) continue;
      const std::string header = m[1];
      // Only includes that name a folder of src/ are ours.
      if (header.find('/') == std::string::npos) continue;
      if (!fs::is_directory(root / top_folder(header))) continue;
      out.push_back({file, header});
    }
  }
  return out;
}

TEST(SourceLayout, EveryFolderOfSrcHasAPlaceInTheOrder) {
  for (const auto& entry : fs::directory_iterator(source_root())) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    EXPECT_GE(rank_of(folder), 0) << "src/" << folder
                                  << " has no place in kFolderOrder; add it where it belongs";
  }
}

TEST(SourceLayout, FoldersIncludeOnlyThemselvesAndFoldersBelow) {
  const std::vector<Include> includes = project_includes();
  ASSERT_FALSE(includes.empty()) << "no includes read under " << source_root();
  for (const Include& inc : includes) {
    const int from = rank_of(top_folder(inc.file));
    const int to = rank_of(top_folder(inc.header));
    if (from < 0 || to < 0) continue;  // reported by the test above
    if (to <= from) continue;
    const std::string edge = inc.file + " -> " + inc.header;
    if (kKnownUpwardIncludes.count(edge)) continue;
    ADD_FAILURE() << "upward include: src/" << edge << " (" << top_folder(inc.file)
                  << " sits below " << top_folder(inc.header) << ")";
  }
}

}  // namespace
}  // namespace brack
