#pragma once

namespace morvel::gtk {

// An environment variable given a value for a scope, unless it has one: a
// value the user set stays as it is, and one set here goes again when the
// scope ends, so that processes started later get the user's environment.
// Meant for the start, before other threads read the environment.
class ScopedEnvironmentDefault {
 public:
  ScopedEnvironmentDefault(const char* name, const char* value);
  ~ScopedEnvironmentDefault();
  ScopedEnvironmentDefault(const ScopedEnvironmentDefault&) = delete;
  ScopedEnvironmentDefault& operator=(const ScopedEnvironmentDefault&) = delete;

 private:
  const char* name_;
  bool setHere_ = false;
};

}  // namespace morvel::gtk
