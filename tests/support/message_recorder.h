// A test behaviour that writes down the named messages it receives, one
// line each as "<object>:<message>[ <argument>]", in one log shared by every
// recorder. A recorder type lists the messages it listens to:
//
//   class cues_probe : public MessageRecorder {
//     BRACK_BEHAVIOUR(cues_probe)
//    public:
//     static void reflect(TypeBuilder<cues_probe>& t) {
//       listen<"play_click_sound">(t);
//       listen<"my_spawn_id", int>(t);        // "Cues:my_spawn_id 3"
//       listen_quietly<"explode", Vec3>(t);   // "Cues:explode"
//     }
//   };
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/type_registry.h"

namespace brack::test {

// A message name as a template argument.
template <std::size_t N>
struct MessageName {
  char text[N]{};
  constexpr MessageName(const char (&s)[N]) { std::copy_n(s, N, text); }
};

class MessageRecorder : public Behaviour {
 public:
  // Every line recorded since the log was last cleared (each test starts empty).
  static std::vector<std::string>& heard();
  static std::size_t heard_count(const std::string& line);
  static bool has_heard(const std::string& line) { return heard_count(line) > 0; }
  // The lines that start with `prefix`.
  static std::vector<std::string> heard_starting(const std::string& prefix);

  void note(const std::string& what) { heard().push_back(game_object().name() + ":" + what); }

  // How an argument reads in the log.
  static std::string describe(bool v) { return v ? "true" : "false"; }
  static std::string describe(int v) { return std::to_string(v); }
  static std::string describe(float v) { return std::to_string(v); }
  static std::string describe(const std::string& v) { return v; }
  static std::string describe(const ObjectRef& v) { return v ? v->name() : std::string("none"); }

  template <MessageName M>
  void hear() {
    note(M.text);
  }
  template <MessageName M, class A>
  void hear_with(A v) {
    note(std::string(M.text) + " " + describe(v));
  }
  template <MessageName M, class A>
  void hear_without(A) {
    note(M.text);
  }

 protected:
  // Records message `M`, with its argument of type `A` when one is given.
  template <MessageName M, class A = void, class T>
  static void listen(TypeBuilder<T>& t) {
    if constexpr (std::is_void_v<A>) t.template message<&T::template hear<M>>(M.text);
    else t.template message<&T::template hear_with<M, A>>(M.text);
  }
  // Records message `M` taking an `A` without writing the argument down.
  template <MessageName M, class A, class T>
  static void listen_quietly(TypeBuilder<T>& t) {
    t.template message<&T::template hear_without<M, A>>(M.text);
  }
};

}  // namespace brack::test
