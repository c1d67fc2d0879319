"""The assault levels' move points: the player runs down from the deck and on
from fighting position to fighting position, one advance per wave."""

from range import obj

# Running speed between points, metres per second.
RUN = 4.0

# Per level: (position, fighting position?). The first advance comes as the
# level starts, each wave brings the next; plain points are run through.
CHAINS = {
    10: [([0, 0, 3], False), ([0, 0, 5], True),
         ([-2, 0, 7], False), ([-3, 0, 8], True),
         ([2, 0, 9], True),
         ([0, 0, 11], True),
         ([-1, 0, 12], True)],
}


def move_points(level, chain=None):
    """The move points of `level`: its own chain, or `chain` when given."""
    chain = chain or CHAINS.get(level)
    if not chain:
        return []
    return [obj("MovePoints", "player_move_points", children=[
        obj(f"P{i + 1}", position=p, components=[
            {"type": "speed_giver", "speed": RUN, "interjection_point": fight}])
        for i, (p, fight) in enumerate(chain)])]
