/*
 * Binds message names to the probe's journalling methods and counts journal lines for the tests. A
 * message reaches the journal by name, so a new one needs both a method and an entry in reflect().
 */
#include "vehicles/blast_probe.h"

#include <algorithm>

namespace brack::test {

void blast_probe::reflect(TypeBuilder<blast_probe>& t) {
  using P = blast_probe;
  t.message<&P::die_with_barrel_explosion>("die_with_barrel_explosion")
      .message<&P::die_with_building>("die_with_building")
      .message<&P::damage_is>("damage_is")
      .message<&P::start_shooting>("start_shooting")
      .message<&P::barrel_shot_sound>("barrel_shot_sound")
      .message<&P::building_blast_sound>("building_blast_sound")
      .message<&P::change_music>("change_music")
      .message<&P::return_default_speed>("return_default_speed")
      .message<&P::make_active>("make_active")
      .message<&P::use_medic_kit>("use_medic_kit")
      .message<&P::run>("run")
      .message<&P::stop>("stop")
      .message<&P::active_panel>("active_panel");
}
BRACK_REGISTER(blast_probe)

int count_heard(const std::string& prefix) {
  // rfind from position 0 can match only at the start, so "Soldier:die_with" counts deaths by
  // barrel and by building alike.
  return static_cast<int>(std::count_if(journal().begin(), journal().end(),
                                        [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

}  // namespace brack::test
