// Class-wide fields (static members the game names, like GameManager.level_no)
// registered in one place so they can all go back to their program-start values
// and appear in the state dump.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace brack {

class ClassWide {
 public:
  struct Entry {
    std::string name;  // "Class.field"
    std::function<void()> reset;
    std::function<nlohmann::json()> dump;
  };
  static ClassWide& instance();
  void add(Entry entry);
  // Every registered field back to the value it had at program start.
  void reset_all();
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

namespace detail {
nlohmann::json class_wide_to_json(bool v);
nlohmann::json class_wide_to_json(int v);
nlohmann::json class_wide_to_json(float v);
nlohmann::json class_wide_to_json(double v);
nlohmann::json class_wide_to_json(const std::string& v);

template <class T>
struct ClassWideRegistrar {
  ClassWideRegistrar(const char* name, T* field) {
    T initial = *field;
    ClassWide::instance().add({name, [field, initial] { *field = initial; },
                               [field] { return class_wide_to_json(*field); }});
  }
};
}  // namespace detail

}  // namespace brack

// In the .cpp after the member's definition:  BRACK_CLASS_WIDE(GameManager, level_no);
#define BRACK_CLASS_WIDE(Class, field)                                                \
  static ::brack::detail::ClassWideRegistrar<decltype(Class::field)>                  \
      brack_class_wide_##Class##_##field(#Class "." #field, &Class::field)
