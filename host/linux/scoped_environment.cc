/*
 * Sets a variable only when it is absent; an empty value counts as present, and `name` is kept by
 * pointer.
 */
#include "scoped_environment.h"

#include <stdlib.h>

namespace morvel::gtk {

ScopedEnvironmentDefault::ScopedEnvironmentDefault(const char* name, const char* value)
    : name_(name) {
  if (getenv(name) == nullptr) setHere_ = setenv(name, value, 0) == 0;
}

ScopedEnvironmentDefault::~ScopedEnvironmentDefault() {
  if (setHere_) unsetenv(name_);
}

}  // namespace morvel::gtk
