// The main menu on its real scene: the screens a button opens (each with the
// menu click), "next" from a level reopening the level buttons once, the
// mute settings and their pictures, the exit question, links per store and
// platform, languages, the rank header and the screen wishes.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/game_manager1.h"
#include "menus/language_changer.h"
#include "menus/links.h"
#include "menus/main_menu_1.h"
#include "menus/menu_fixture.h"
#include "menus/sprite_switch.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace brack::test {
namespace {

// The seven characters of "Canvas/" start these paths and kMain alike; screen_shown() cuts them
// off by position, so a path with another prefix would give a garbled name.
constexpr const char* kSettings = "Canvas/Settings";
constexpr const char* kMissions = "Canvas/Missions";
constexpr const char* kLevels = "Canvas/Levels";

// Tests set the store, the platform and the static flags first and then call open_menu(), because
// that builds a new world and the menu reads its settings while it starts.
class MainMenuTest : public MenuTest {
 protected:
  // Opened, with the main screen's popup done (its bottom row shows then).
  void open_menu() {
    // A new world is built here, so objects found before a second open_menu() in the same test are
    // gone. The 30 frames are half a second at the fixture's 1/60 step.
    open("main_menu");
    frames(30);
  }
  // Which of the four screens shows.
  std::string screen_shown() {
    // Names are joined with "+", so two screens up at once give "Main+Settings" and fail the
    // comparison, and no screen at all gives an empty string. A plain "first one found" would hide
    // an overlap.
    std::string out;
    for (const char* p : {kMain, kSettings, kMissions, kLevels})
      if (shown(p)) out += (out.empty() ? "" : "+") + std::string(p + 7);
    return out;
  }
};

// `buttons` are pressed in order from the freshly opened menu, and `screen` is written the way
// screen_shown() gives it, without "Canvas/".
struct NavCase {
  const char* name;
  std::vector<const char*> buttons;
  const char* screen;
};

class MenuNavigation : public MainMenuTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(MenuNavigation, EachButtonShowsOneScreenWithAClick) {
  open_menu();
  // ASSERT ends the test at the first button that does not take its click, since the later ones
  // sit on screens which that click should have opened.
  for (const char* b : GetParam().buttons) ASSERT_TRUE(click(b)) << b;
  EXPECT_EQ(screen_shown(), GetParam().screen);
  // One sound is expected per press: three for "LevelBack", and none for "Opens", which shows that
  // opening the menu makes no click sound by itself.
  EXPECT_EQ(clicks_heard(), static_cast<int>(GetParam().buttons.size()));
}

// Shared by several tests below: the way from the main screen to the mission cards, and from the
// first card to its level buttons.
const char* kPlay = "Canvas/Main/Buttons/PlayButton";
const char* kCard0 = "Canvas/Missions/Cards/Card0/Unlocked/PlayButton";

// The back cases check that one step is undone at a time: "LevelBack" presses three buttons and
// ends on Missions, not on Main. The lambda turns `name` into the test's suffix, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, MenuNavigation,
    ::testing::Values(
        NavCase{"Opens", {}, "Main"}, NavCase{"Play", {kPlay}, "Missions"},
        NavCase{"Settings", {"Canvas/Main/Buttons/SettingsButton"}, "Settings"},
        NavCase{"SettingsBack", {"Canvas/Main/Buttons/SettingsButton", "Canvas/Settings/Box/BackButton"}, "Main"},
        NavCase{"Mission", {kPlay, kCard0}, "Levels"},
        NavCase{"MissionBack", {kPlay, "Canvas/Missions/BackButton"}, "Main"},
        NavCase{"LevelBack", {kPlay, kCard0, "Canvas/Levels/BackButton"}, "Missions"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, NextFromALevelReopensTheLevelButtonsOnce) {
  // Set before the menu opens, because it is the start of the menu that reads the flag and picks
  // the first screen.
  GameManager1::make_weapon_selection = true;
  open_menu();
  EXPECT_EQ(screen_shown(), "Levels");
  // The flag is static and outlives the scene, so the menu has to clear it once used; otherwise
  // the second load below would land on Levels again.
  EXPECT_FALSE(GameManager1::make_weapon_selection);
  world->load_scene("main_menu");
  frames(2);
  EXPECT_EQ(screen_shown(), "Main");
}

TEST_F(MainMenuTest, ALevelButtonSetsTheLevelAndTheWeaponScreensPlayLoadsIt) {
  // With 45 levels unlocked, the second mission has 45 - 40 = 5 open positions, so the Level3
  // button pressed below is an open one.
  prefs->set_int("levels_unlocked", 45);
  open_menu();
  ASSERT_TRUE(click(kPlay));
  // The cards open on the newest open mission.
  ASSERT_TRUE(click("Canvas/Missions/Cards/Card1/Unlocked/PlayButton"));
  // Missions count from 0, so Card1 is the second mission.
  EXPECT_EQ(main_menu_1::mission_no, 1);
  ASSERT_TRUE(click("Canvas/Levels/Grid/Level3"));
  // Forty levels to a mission: 40 * 1 + 3 = 43. The button's own name gives just the position
  // inside the mission.
  EXPECT_EQ(GameManager::level_no, 43);
  // The weapon screen comes between the level buttons and the level.
  EXPECT_TRUE(shown("WeaponShop/Selection"));
  EXPECT_FALSE(shown("Canvas/Levels"));
  // Loading must not start yet; it waits for the weapon screen's own play button.
  EXPECT_FALSE(shown("Canvas/Loading"));
  ASSERT_TRUE(click("WeaponShop/Selection/Cards/Card1/Unlocked/PlayButton"));
  EXPECT_TRUE(shown("Canvas/Loading"));
  // The level loads over several frames, so the test waits for the scene's name, for at most 200
  // frames or about 3.3 seconds of game time.
  ASSERT_TRUE(frames_until_scene("assult_scene", 200));
}

// The stored strings answer "is it muted?", so pressing On stores "no" and clears the flag. Both
// flags are listed, as the untouched channel is checked too.
struct MuteCase {
  const char* name;
  const char* button;
  const char* key;
  const char* stored;
  bool music_flag;
  bool sound_flag;
  const char* icon;
  const char* picture;
};

class MuteTable : public MainMenuTest, public ::testing::WithParamInterface<MuteCase> {};

// A toggle has to agree in four places: the store, the static flag, the picture, and the menu that
// starts after a reload.
TEST_P(MuteTable, ToggleWritesTheKeySetsTheFlagAtOnceAndSwapsThePicture) {
  const MuteCase& c = GetParam();
  // The other channel starts muted, so a toggle shows it touches one only.
  prefs->set_string("Music", "yes");
  prefs->set_string("Sound", "yes");
  // The static flags are set as well as the store, so the start is the same whatever value they
  // held before this test.
  GameManager1::isMusicMute = true;
  GameManager1::isSoundMute = true;
  open_menu();
  ASSERT_TRUE(click("Canvas/Main/Buttons/SettingsButton"));
  ASSERT_TRUE(click(c.button));
  EXPECT_EQ(prefs->get_string(c.key), c.stored);
  EXPECT_EQ(GameManager1::isMusicMute, c.music_flag);
  EXPECT_EQ(GameManager1::isSoundMute, c.sound_flag);
  // The icon is compared by its picture's path, which changes in the same click, before another
  // frame has run.
  EXPECT_EQ(find(c.icon)->get_component<Image>()->picture.path, c.picture);
  // The next scene reads the same setting.
  world->load_scene("main_menu");
  frames(2);
  // Looked up after the reload, so the values come from the menu component of the newly loaded
  // scene and not from the one that took the click.
  auto* menu = find("Menu")->get_component<main_menu_1>();
  EXPECT_EQ(menu->isMusicMute, c.music_flag);
  EXPECT_EQ(menu->isSoundMute, c.sound_flag);
}

// MusicOn expects false, true and SoundOn expects true, false: the channel that was not pressed
// stays muted as it began.
INSTANTIATE_TEST_SUITE_P(
    Toggles, MuteTable,
    ::testing::Values(MuteCase{"MusicOn", "Canvas/Settings/Box/Music/On", "Music", "no", false, true,
                               "Canvas/Settings/Box/Music/Icon", "ui/menu/music_on"},
                      MuteCase{"SoundOn", "Canvas/Settings/Box/Sound/On", "Sound", "no", true, false,
                               "Canvas/Settings/Box/Sound/Icon", "ui/menu/sound_on"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, MutingMusicAndSoundShowsTheMutedPicturesAndSilencesTheClick) {
  open_menu();
  ASSERT_TRUE(click("Canvas/Main/Buttons/SettingsButton"));
  ASSERT_TRUE(click("Canvas/Settings/Box/Music/Off"));
  EXPECT_EQ(prefs->get_string("Music"), "yes");
  EXPECT_TRUE(GameManager1::isMusicMute);
  EXPECT_EQ(find("Canvas/Settings/Box/Music/Icon")->get_component<Image>()->picture.path, "ui/menu/music_off");
  // The pressed Off button itself takes the "lit" picture, apart from the icon beside it.
  EXPECT_EQ(find("Canvas/Settings/Box/Music/Off")->get_component<Image>()->picture.path, "ui/menu/lit");
  // Opening the settings and pressing Music Off have already sounded, so the checks below compare
  // with this count and not with zero.
  const int heard = clicks_heard();
  ASSERT_TRUE(click("Canvas/Settings/Box/Sound/Off"));
  EXPECT_EQ(prefs->get_string("Sound"), "yes");
  EXPECT_TRUE(GameManager1::isSoundMute);
  EXPECT_EQ(find("Canvas/Settings/Box/Sound/Icon")->get_component<Image>()->picture.path, "ui/menu/sound_off");
  // The click comes before the mute, so that one is heard; the next is not.
  EXPECT_EQ(clicks_heard(), heard + 1);
  ASSERT_TRUE(click("Canvas/Settings/Box/BackButton"));
  // The count has not moved although the Back button took its click: a muted click is never handed
  // to the sound device.
  EXPECT_EQ(clicks_heard(), heard + 1);
}

// `rate_answer` is the stored answer before the visit: -1 not asked yet, 1 agreed, 0 declined. The
// last three fields are what must hold after `presses` clicks on Exit.
struct ExitCase {
  const char* name;
  int rate_answer;  // "yes_no_rate_us"
  int presses;
  bool question;
  bool rate_panel;
  bool quit;
};

class ExitTable : public MainMenuTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTable, TheRateQuestionIsAskedOncePerVisit) {
  const ExitCase& c = GetParam();
  prefs->set_int("yes_no_rate_us", c.rate_answer);
  open_menu();
  // The repeated press in "NotAskedTwiceQuits" goes to the Exit button while the question is still
  // up, and the button must still take it.
  for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(click("Canvas/Main/Buttons/Row/Exit"));
  EXPECT_EQ(shown("Canvas/WantToRate"), c.question);
  EXPECT_EQ(shown("Canvas/RateUs"), c.rate_panel);
  // The recording platform just notes the request to quit, so the test process carries on and can
  // read it.
  EXPECT_EQ(platform.quit_requested(), c.quit);
}

// In the two-press case both `question` and `quit` are true: the second press quits without
// closing the question first. Answers 1 and 0 skip the question and go directly to the panel or to
// quitting.
INSTANTIATE_TEST_SUITE_P(Answers, ExitTable,
                         ::testing::Values(ExitCase{"NotAskedAsks", -1, 1, true, false, false},
                                           ExitCase{"NotAskedTwiceQuits", -1, 2, true, false, true},
                                           ExitCase{"AgreedShowsTheRatePanel", 1, 1, false, true, false},
                                           ExitCase{"DeclinedQuits", 0, 1, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Yes leads to the rate panel, and closing that panel returns to the menu without quitting. The
// link opens from the separate Rate button, which keeps its own "rate_us_pressed" mark.
TEST_F(MainMenuTest, AnsweringTheQuestionStoresItAndGoesOn) {
  prefs->set_int("yes_no_rate_us", -1);
  open_menu();
  ASSERT_TRUE(click("Canvas/Main/Buttons/Row/Exit"));
  ASSERT_TRUE(click("Canvas/WantToRate/Box/YesButton"));
  EXPECT_EQ(prefs->get_int("yes_no_rate_us"), 1);
  EXPECT_FALSE(shown("Canvas/WantToRate"));
  EXPECT_TRUE(shown("Canvas/RateUs"));
  ASSERT_TRUE(click("Canvas/RateUs/Box/BackButton"));
  EXPECT_FALSE(shown("Canvas/RateUs"));
  EXPECT_FALSE(platform.quit_requested());

  ASSERT_TRUE(click("Canvas/Main/Buttons/Row/Rate"));
  EXPECT_EQ(prefs->get_int("rate_us_pressed"), 1);
  // ASSERT and not EXPECT, because the next line reads the first entry and must not run on an
  // empty list.
  ASSERT_EQ(platform.opened().size(), 1u);
  EXPECT_EQ(platform.opened()[0], "market://details?id=com.brackmoor.game");
}

// No skips the rate panel: the answer is stored as 0 and the quit is requested by the same click.
TEST_F(MainMenuTest, SayingNoStoresItAndQuits) {
  prefs->set_int("yes_no_rate_us", -1);
  open_menu();
  ASSERT_TRUE(click("Canvas/Main/Buttons/Row/Exit"));
  ASSERT_TRUE(click("Canvas/WantToRate/Box/NoButton"));
  EXPECT_EQ(prefs->get_int("yes_no_rate_us"), 0);
  EXPECT_TRUE(platform.quit_requested());
}

// Two separate inputs choose the links: the platform the game runs on and the store set on the
// `links` component. On iOS the store makes no difference, as the last two cases show.
struct LinkCase {
  const char* name;
  PlatformKind platform;
  game_for store;
  const char* rate;
  const char* more;
  const char* more1;
};

class LinkTable : public MainMenuTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTable, StoreLinksFollowTheStoreAndThePlatform) {
  const LinkCase& c = GetParam();
  platform.set_platform(c.platform);
  // open() is used and not open_menu(), since no frame may run before `plate_form` is changed; the
  // links are chosen on the first frame and would otherwise follow the scene's own store.
  open("main_menu");
  auto* l = find("Links")->get_component<links>();
  l->plate_form = c.store;
  frames(1);  // links choose again on their first frame
  EXPECT_EQ(links::rate_us_link, c.rate);
  EXPECT_EQ(links::more_games_link, c.more);
  EXPECT_EQ(links::more_games_link1, c.more1);
}

const char* kIos = "itms-apps://itunes.apple.com/app/id1000000000";
INSTANTIATE_TEST_SUITE_P(
    Stores, LinkTable,
    ::testing::Values(
        LinkCase{"Android", PlatformKind::android, game_for::android, "market://details?id=com.brackmoor.game",
                 "market://search?q=pub:Brackmoor+Games", "market://search?q=pub:Brackmoor+Games"},
        // The Amazon build keeps the class-wide starting value of the second link.
        LinkCase{"Amazon", PlatformKind::android, game_for::amazon, "amzn://apps/android?p=com.brackmoor.game",
                 "amzn://apps/android?p=com.brackmoor.game&showAll=1", "market://search?q=pub:Brackmoor+Games"},
        LinkCase{"IosAndroidBuild", PlatformKind::ios, game_for::android, kIos, kIos, kIos},
        LinkCase{"IosAmazonBuild", PlatformKind::ios, game_for::amazon, kIos, kIos, kIos}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, EveryLinkButtonOpensItsLinkThroughThePlatform) {
  open_menu();
  // The platform records links in the order they were opened, so the comparison below checks the
  // order as well as the addresses.
  for (const char* b : {"Canvas/Main/Buttons/Row/MoreGames", "Canvas/Main/Buttons/Row/Privacy"})
    ASSERT_TRUE(click(b));
  EXPECT_EQ(platform.opened(), (std::vector<std::string>{"market://search?q=pub:Brackmoor+Games",
                                                          "https://www.brackmoor.example/privacy"}));
  // A link the platform may not open (not a web or store link) is refused.
  links::privacy_link = "file:///etc/passwd";
  // The button still takes the click; the refusal shows in the platform's record, which stays at
  // two links.
  ASSERT_TRUE(click("Canvas/Main/Buttons/Row/Privacy"));
  EXPECT_EQ(platform.opened().size(), 2u);
}

// The store starts empty, so the values read here were written by the menu. The rate answer
// becomes 1, which is why tests of the question store -1 themselves before opening.
TEST_F(MainMenuTest, EnteringTheMenuSetsTheScreenAndTheDefaults) {
  open_menu();
  EXPECT_TRUE(screen->never_sleep());
  EXPECT_EQ(screen->orientation(), ScreenOrientation::landscape_left);
  EXPECT_EQ(screen->target_frame_rate(), 60);
  EXPECT_EQ(prefs->get_int("levels_unlocked"), 1);
  EXPECT_EQ(prefs->get_int("yes_no_rate_us"), 1);
  EXPECT_EQ(prefs->get_string("like_game"), "yes");
  EXPECT_EQ(prefs->get_int("language_selected"), 1);
}

TEST_F(MainMenuTest, TheMenuVoiceOversRunAndTheMusicPlays) {
  open_menu();
  // Six seconds of game time at 60 frames a second, enough for the opening line and the first one
  // from the loop.
  frames(6 * 60);
  int voices = 0;
  bool music = false;
  for (const StartedVoice& v : started) {
    // Comparing find() with 0 accepts a clip that begins with this prefix, so it does not matter
    // which numbered line was picked.
    if (v.clip.find("sounds/voice/menu_voice_") == 0) ++voices;
    if (v.clip == "sounds/music_calm") music = true;
  }
  EXPECT_GE(voices, 2);  // the opening line and the loop's first
  EXPECT_TRUE(music);
}

TEST_F(MainMenuTest, TheRankHeaderShowsTheStoredRankOrWritesTheFirst) {
  prefs->set_int("current_rank", 4);
  prefs->set_float("percentage", 0.6f);
  open_menu();
  EXPECT_EQ(find("Canvas/Header/Rank")->get_component<Text>()->text, "4");
  EXPECT_FLOAT_EQ(find("Canvas/Header/Bar")->get_component<Image>()->fill_amount, 0.6f);

  // After the swap, `fresh` holds the old store and keeps it alive to the end of the test. The
  // first world still points at it until open_menu() replaces that world, so resetting `prefs`
  // here would leave a dangling pointer.
  auto fresh = PrefStore::open_in_memory();
  prefs.swap(fresh);
  open_menu();
  EXPECT_EQ(prefs->get_int("current_rank"), 1);
  EXPECT_FLOAT_EQ(prefs->get_float("percentage"), 0.25f);
  // The fallback of 9 tells a stored 0 from a missing key: without the write this would read 9.
  EXPECT_EQ(prefs->get_int("rank_value", 9), 0);
  EXPECT_EQ(find("Canvas/Header/Rank")->get_component<Text>()->text, "1");  // as the scene drew it
}

// --- languages ---------------------------------------------------------------------

const char* kPlayLabel = "Canvas/Main/Buttons/PlayButton/Label";

// The label's text stays in reading order; shaping and direction show up in the laid-out glyphs,
// so those are examined.
TEST_F(MainMenuTest, ArabicIsShapedAndLaidOutRightToLeft) {
  prefs->set_int("language_selected", 5);
  open_menu();
  Text* label = find(kPlayLabel)->get_component<Text>();
  EXPECT_EQ(label->text, "العب");
  EXPECT_EQ(label->direction, TextDirection::right_to_left);
  const TextLayout word = label->layout_in(Rect{{0, 0}, {400, 100}});
  // The box is wide enough for the word to stay on one line, so there is a single direction flag
  // to check.
  ASSERT_EQ(word.line_rtl.size(), 1u);
  EXPECT_TRUE(word.line_rtl[0]);
  // Right to left: the last letter is drawn leftmost.
  ASSERT_FALSE(word.glyphs.empty());
  const auto leftmost = std::min_element(word.glyphs.begin(), word.glyphs.end(),
                                         [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.pen.x < b.pen.x; });
  // Clusters are positions in the text counted from 0. The word has four letters, so the last one
  // is cluster 3 and must have the smallest x.
  EXPECT_EQ(leftmost->cluster, 3u);
  // Joined: the ain inside the word is not the letter standing alone.
  label->text = "ع";
  // The same label is laid out again in the same box, so the single letter differs from the word
  // in its joining and not in its font or size.
  const TextLayout alone = label->layout_in(Rect{{0, 0}, {400, 100}});
  ASSERT_EQ(alone.glyphs.size(), 1u);
  // The ain is the third letter, cluster 2, with a joined neighbour on both sides. It is found by
  // cluster because glyphs need not be stored in reading order.
  for (const PlacedGlyph& g : word.glyphs)
    if (g.cluster == 2) {
      EXPECT_NE(g.glyph_id, alone.glyphs[0].glyph_id);
    }
}

// The choice has to reach the store, the static number and the texts within one click; no frame
// runs between the click and the checks.
TEST_F(MainMenuTest, ChoosingALanguageStoresItAndChangesEveryTextAtOnce) {
  open_menu();
  ASSERT_TRUE(click("Canvas/Main/Buttons/SettingsButton"));
  ASSERT_TRUE(click("Canvas/Settings/Box/Language/Choices/Language2"));
  EXPECT_EQ(prefs->get_int("language_selected"), 2);
  EXPECT_EQ(language_changer::language_number, 2);
  EXPECT_EQ(find("Canvas/Settings/Title")->get_component<Text>()->text, "PARAMÈTRES");
  EXPECT_EQ(find("Canvas/Settings/Box/Music/Caption")->get_component<Text>()->text, "MUSIQUE");
  // A screen shown later comes up in the new language too.
  ASSERT_TRUE(click("Canvas/Settings/Box/BackButton"));
  // This label was on a hidden screen when the language was chosen, so it shows that such texts
  // are not left in the old language.
  EXPECT_EQ(find(kPlayLabel)->get_component<Text>()->text, "JOUER");
  ASSERT_TRUE(click(kPlay));
  EXPECT_EQ(find("Canvas/Missions/Title")->get_component<Text>()->text, "CHOISIR UNE MISSION");
}

// Where a widget's middle sits across the screen.
float middle_x(GameObject* o) {
  const Rect r = o->get_component<UIRect>()->screen_rect();
  // x grows to the right, so EXPECT_GT on two middles means "stands to the right of".
  return (r.min.x + r.max.x) / 2.0f;
}

TEST_F(MainMenuTest, InArabicTheRowsReadFromTheRightAndGoBackInEnglish) {
  prefs->set_int("language_selected", 5);
  open_menu();
  const char* kRate = "Canvas/Main/Buttons/Row/Rate";
  const char* kExit = "Canvas/Main/Buttons/Row/Exit";
  EXPECT_GT(middle_x(find(kRate)), middle_x(find(kExit)));  // the row's first button on the right
  ASSERT_TRUE(click("Canvas/Main/Buttons/SettingsButton"));
  // The pointer stays good through the language changes below, because they alter the texts and
  // places in the loaded scene without loading it again.
  GameObject* caption = find("Canvas/Settings/Box/Music/Caption");
  EXPECT_GT(middle_x(caption), middle_x(find("Canvas/Settings/Box/Music/On")));
  EXPECT_EQ(caption->get_component<Text>()->alignment, TextAlignment::middle_right);
  // The slider row is checked as well as the button row, since its caption has to change sides in
  // the same way.
  EXPECT_GT(middle_x(find("Canvas/Settings/Box/AimSpeed/Caption")),
            middle_x(find("Canvas/Settings/Box/AimSpeed/Slider")));

  // English again: the rows as drawn, at once.
  ASSERT_TRUE(click("Canvas/Settings/Box/Language/Choices/Language1"));
  EXPECT_LT(middle_x(caption), middle_x(find("Canvas/Settings/Box/Music/On")));
  EXPECT_EQ(caption->get_component<Text>()->alignment, TextAlignment::middle_left);
  ASSERT_TRUE(click("Canvas/Settings/Box/BackButton"));
  frames(30);  // the row comes in after the buttons' popup
  EXPECT_LT(middle_x(find(kRate)), middle_x(find(kExit)));

  // And Arabic once more: the level buttons count from the top right.
  ASSERT_TRUE(click("Canvas/Main/Buttons/SettingsButton"));
  ASSERT_TRUE(click("Canvas/Settings/Box/Language/Choices/Language5"));
  ASSERT_TRUE(click("Canvas/Settings/Box/BackButton"));
  // Three levels are unlocked before the level screen opens, so that the buttons Level1 to Level3
  // compared below are showing.
  prefs->set_int("levels_unlocked", 3);
  ASSERT_TRUE(click(kPlay));
  ASSERT_TRUE(click(kCard0));
  frames(30);
  EXPECT_GT(middle_x(find("Canvas/Levels/Grid/Level1")), middle_x(find("Canvas/Levels/Grid/Level2")));
  EXPECT_GT(middle_x(find("Canvas/Levels/Grid/Level2")), middle_x(find("Canvas/Levels/Grid/Level3")));
  // Half the fixture's 1280 wide screen is 640. The order alone would also hold for a grid pushed
  // to the left, so the first button must lie in the right half too.
  EXPECT_GT(middle_x(find("Canvas/Levels/Grid/Level1")), 1280.0f / 2.0f);
}

// An unknown number such as 12 must still give readable texts, so the label is checked and not the
// stored value.
TEST_F(MainMenuTest, AStoredLanguageTheGameDoesNotHaveFallsBackToEnglish) {
  prefs->set_int("language_selected", 12);
  open_menu();
  EXPECT_EQ(find(kPlayLabel)->get_component<Text>()->text, "PLAY");
}

}  // namespace
}  // namespace brack::test
