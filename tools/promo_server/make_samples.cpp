// Writes the promotion server's sample content: the interstitial lists and
// pictures (landscape and portrait) of both servers, two accounts' native
// lists and icons, and the geolocation answer. Pictures are simple drawn
// posters (a sky, a ridge, a big numeral of blocks), so each one is told
// apart at a glance in a screenshot.
#include <turbojpeg.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rgb {
  int r, g, b;
};

// 3x5 block digits.
const char* kDigits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                           "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                           "111101111101111", "111101111001111"};

Rgb hue(int n) {
  const Rgb palette[] = {{200, 70, 40}, {60, 140, 70}, {50, 90, 170}, {190, 150, 40},
                         {130, 60, 150}, {40, 150, 150}, {170, 90, 60}, {90, 110, 40}};
  return palette[n % 8];
}

void write_jpeg(const fs::path& file, int w, int h, int n) {
  std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 3);
  const Rgb c = hue(n);
  const int cell = std::min(w, h) / 9;
  const int ox = w / 2 - cell * 3 / 2, oy = h / 2 - cell * 5 / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float t = static_cast<float>(y) / h;
      const float ridge = 0.7f + 0.08f * std::sin(x * 0.013f + n) + 0.04f * std::sin(x * 0.041f);
      Rgb p = t > ridge ? Rgb{c.r / 3, c.g / 3, c.b / 3}
                        : Rgb{static_cast<int>(c.r * (0.5f + t)), static_cast<int>(c.g * (0.5f + t)),
                              static_cast<int>(c.b * (0.5f + t))};
      const int gx = (x - ox) / cell, gy = (y - oy) / cell;
      if (x >= ox && y >= oy && gx < 3 && gy < 5 && kDigits[n % 10][gy * 3 + gx] == '1') p = {245, 240, 225};
      unsigned char* o = &px[(static_cast<std::size_t>(y) * w + x) * 3];
      o[0] = static_cast<unsigned char>(std::min(p.r, 255));
      o[1] = static_cast<unsigned char>(std::min(p.g, 255));
      o[2] = static_cast<unsigned char>(std::min(p.b, 255));
    }
  tjhandle tj = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  if (tjCompress2(tj, px.data(), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_420, 80, 0) != 0) {
    std::fprintf(stderr, "make_samples: %s\n", tjGetErrorStr2(tj));
    std::exit(1);
  }
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(size));
  tjFree(jpeg);
  tjDestroy(tj);
}

void write_text(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

const char* kStore = "https://play.google.com/store/apps/details?id=";
// The promoted games; entry 3 of the first server is the game itself, which
// the house ads must never show.
const char* kGames[8] = {"com.brackmoor.heliraid", "com.brackmoor.harbourwatch", "com.brackmoor.game",
                         "com.brackmoor.ridgerun", "com.brackmoor.convoy", "com.brackmoor.nightsniper",
                         "com.brackmoor.coastguard", "com.brackmoor.tankline"};
const char* kNames[5] = {"Heli Raid", "Harbour Watch", "Night Sniper", "Ridge Run", "Convoy"};

void server(const fs::path& root, int shift) {
  std::string links;
  for (int i = 0; i < 8; ++i) {
    // Commas only: the top-new-games view of this file splits at commas and
    // would keep a line break inside a link.
    links += std::string(kStore) + kGames[(i + shift) % 8] + (i < 7 ? "," : "");
  }
  write_text(root / "inst/inst_links.html", links);
  write_text(root / "potrait/inst/inst_links.html", links);
  for (int n = 1; n <= 8; ++n) {
    write_jpeg(root / "inst" / (std::to_string(n) + ".jpg"), 960, 540, n + shift);
    write_jpeg(root / "potrait/inst" / (std::to_string(n) + ".jpg"), 540, 960, n + shift);
  }
}

void native(const fs::path& root, const std::string& code) {
  std::string list;
  const int ids[5] = {0, 1, 5, 3, 4};
  for (int i = 0; i < 5; ++i) list += std::string(kStore) + kGames[ids[i]] + ",\n";
  for (int i = 0; i < 5; ++i) list += std::string(kNames[i]) + (i < 4 ? ",\n" : "\n");
  write_text(root / code / "native" / ("native_links_" + code + ".html"), list);
  for (int n = 1; n <= 5; ++n) write_jpeg(root / code / "native" / (std::to_string(n) + ".jpg"), 256, 256, n + 3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_samples OUT_DIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out / "s1/inst");
  fs::create_directories(out / "s1/potrait/inst");
  fs::create_directories(out / "s2/inst");
  fs::create_directories(out / "s2/potrait/inst");
  server(out / "s1", 0);
  server(out / "s2", 3);
  native(out / "s1", "bm01");
  native(out / "s2", "bm19");
  write_text(out / "geo/json/index.json",
             "{\"countryCode\":\"NL\",\"country\":\"Netherlands\",\"city\":\"Utrecht\",\"lat\":52.09,\"lon\":5.12}\n");
  return 0;
}
