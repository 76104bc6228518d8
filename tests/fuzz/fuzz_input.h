// Splits one fuzz input into the pieces a target needs: a leading byte of
// choices, then texts separated by NUL bytes (a missing piece is empty).
#pragma once

#include <cstdint>
#include <string_view>

namespace morvel::fuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t choice() {
    if (rest_.empty()) return 0;
    const auto c = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return c;
  }

  std::string_view piece() {
    const std::size_t end = rest_.find('\0');
    const std::string_view piece = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return piece;
  }

  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace morvel::fuzz
