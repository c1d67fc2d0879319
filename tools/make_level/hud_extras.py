"""The level scene's power-up controller and freeze countdown, the tutorial's
hint panels, the tutorial manager, and the HUD's answers to a fight: the hit
marker at the crosshair and the edge glows that show where a hit came from."""

from range import obj

TUTORIAL = "Canvas/Tutorial"
# The hint panels sit in one container that the pause and end panels and the
# kill-cam put away while they show.
HINTS = f"{TUTORIAL}/Hints"


def store_items():
    return obj("StoreItems", "store_item_controller", components=[
        {"type": "AudioSource", "volume": 1.0},
        {"type": "AudioPause1", "isMusic": False},
        {"type": "store_item_controller", "timer_for_freez": "Canvas/Hud/FreezeTimer",
         "medic_sound": "sounds/medic_kit", "freez_sound": "sounds/freeze"}])


def tut_manager():
    return obj("TutManager", "tut_manager", components=[{"type": "tut_manager"}])


def freeze_timer(rect, image, text):
    """Beside the freeze button: a ring that empties while the enemies are
    frozen."""
    return obj("FreezeTimer", active=False, components=[
        rect((0, 0.5), pos=(160, -50), size=(84, 84)),
        image([0.55, 0.85, 1.0, 0.9], "round_button", fill_method="radial360", fill_origin=2, fill_amount=1.0),
        {"type": "time_controller_for_freez", "loading_image": "Canvas/Hud/FreezeTimer"}], children=[
        obj("Label", components=[rect((0, 0), (1, 1)), text("FROZEN", 16, color=(0.05, 0.15, 0.3, 1))])])


def hint(name, caption, rect, image, text, button=None):
    kids = [obj("Text", components=[rect((0, 0.4) if button else (0, 0), (1, 1)), text(caption, 24)])]
    if button:
        kids.append(button)
    # Under the level tip, which rides the HUD just below its top row.
    return obj(name, active=False, components=[rect((0.5, 1), pos=(0, -265), size=(820, 120 if button else 80)),
                                               image([0.05, 0.08, 0.12, 0.82])], children=kids)


def tutorial(rect, image, text, button):
    def take(name, caption, method):
        return button(name, rect((0.5, 0), pos=(0, 28), size=(240, 46)), [0.85, 0.55, 0.1, 1], caption, 22,
                      picture=None, on_click={"target": TUTORIAL, "method": method})
    panels = [
        hint("AssaultShoot", "TUTORIAL  Assault rifle: aim on the left, hold FIRE on a soldier",
             rect, image, text),
        hint("SniperHint", "Well done! Next the sniper rifle for the far ones", rect, image, text,
             take("TakeSniper", "TAKE THE SNIPER", "take_sniper")),
        hint("SniperShoot", "Tap SCOPE, drag down the arc to zoom in, and shoot a soldier", rect, image, text),
        hint("RpgHint", "A helicopter is coming in. Take the rocket launcher", rect, image, text,
             take("TakeRpg", "TAKE THE LAUNCHER", "take_rockets")),
        hint("RpgShoot", "Aim at the helicopter and fire a rocket", rect, image, text),
    ]
    return obj("Tutorial", "tutorial", components=[
        rect((0, 0), (1, 1)),
        {"type": "tutorial", "assult_shoot_panel": f"{HINTS}/AssaultShoot", "sniper_panel": f"{HINTS}/SniperHint",
         "sniper_shoot_panel": f"{HINTS}/SniperShoot", "rpg_panel": f"{HINTS}/RpgHint",
         "rpg_shoot_panel": f"{HINTS}/RpgShoot"},
        {"type": "tutorial_steps", "tut_helicopter": "templates/vehicles/enemy_heli",
         "helicopter_pos": "TutorialHeliPos"}],
               children=[obj("Hints", components=[rect((0, 0), (1, 1))], children=panels)])


def tutorial_heli_pos():
    # Where the tutorial helicopter comes in: ahead over the yard, low enough
    # to be seen under the hint panels.
    return obj("TutorialHeliPos", position=[0, 9, 62], rotation=[0, 180, 0])


def hit_marker(rect, image):
    """Over the crosshair; the player's bullets report their hits to it."""
    me = "Canvas/Hud/HitMarker"
    return obj("HitMarker", "hit_marker", components=[
        rect((0.5, 0.5), size=(64, 64)), {"type": "hit_marker", "mark": f"{me}/Mark"}], children=[
        obj("Mark", active=False, components=[rect((0.5, 0.5), size=(44, 44)), image([1, 1, 1, 1], "hit_marker")])])


def damage_direction(rect, image):
    """A red glow along the screen edge that faces a hit's shooter; the
    player's damage controller reports where each landed hit came from."""
    me = "Canvas/Hud/DamageDirection"
    red = [0.9, 0.08, 0.04, 0]
    edges = [("Top", rect((0, 1), (1, 1), pos=(0, -60), size=(0, 120))),
             ("Right", rect((1, 0), (1, 1), pos=(-60, 0), size=(120, 0))),
             ("Bottom", rect((0, 0), (1, 0), pos=(0, 60), size=(0, 120))),
             ("Left", rect((0, 0), (0, 1), pos=(60, 0), size=(120, 0)))]
    return obj("DamageDirection", "damage_direction", components=[
        rect((0, 0), (1, 1)),
        {"type": "damage_direction", **{n.lower(): f"{me}/{n}" for n, _ in edges}}], children=[
        obj(n, active=False, components=[r, image(list(red), f"damage_edge_{n.lower()}")]) for n, r in edges])
