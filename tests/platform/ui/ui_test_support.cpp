/*
 * Publishes the probe's methods under string names, the form in which a UiCall names its method.
 */
#include "platform/ui/ui_test_support.h"

namespace brack::test {

// Renaming a method in C++ leaves its string here unchanged.
void UiProbe::reflect(TypeBuilder<UiProbe>& t) {
  t.message<&UiProbe::ping>("ping")
      .message<&UiProbe::take_int>("take_int")
      .message<&UiProbe::take_float>("take_float")
      .message<&UiProbe::take_string>("take_string")
      .message<&UiProbe::take_object>("take_object")
      .message<&UiProbe::hide>("hide").message<&UiProbe::fingers_seen>("fingers_seen");
}
BRACK_REGISTER(UiProbe)

}  // namespace brack::test
