// What the game does when the player is taken away from it: a window losing
// the focus, a phone sending the app to the background. A level being
// played pauses (its pause panel is there on return) and the preference
// store writes everything it still holds, so a kill while away loses nothing.
#pragma once

namespace brack {

class World;

// The one entry for the desktop loop's focus events and the scripts' "focus"
// actions. Gaining the focus changes nothing: the player resumes from the
// pause panel.
void focus_changed(World& world, bool focused);

}  // namespace brack
