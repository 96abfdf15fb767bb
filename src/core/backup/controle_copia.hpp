#pragma once
// The check value of a backup file: a running CRC-32 over its lines as read
// (LinhasArquivoCopia), the header's value field counted as zeros, every line
// with "\r\n" after it except the trailer, which ends with the end-of-file
// character. The writer seals a copy with it and the check recomputes it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "backup/formato_copia.hpp"

namespace velt {

// Where the value lies in a header line (positions 30 to 40).
inline constexpr std::size_t kPosicaoControleCopia = kInicioCopia.size() + 11;

// A header line of full length, whose value field counts as zeros.
bool LinhaCabecalhoCopia(std::string_view linha);

std::int32_t ControleCopia(std::string_view bytes);

// Writes ControleCopia(bytes) into the header line (the last one when there
// are several); bytes without a header line are left as they are.
void SelaCopia(std::string& bytes);

}  // namespace velt
