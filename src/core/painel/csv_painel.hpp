#pragma once
// The view's rows as a spreadsheet file: one header row, ";" between fields
// (the decimal comma stays in the amounts), amounts as 1.234,56, dates as
// dd/mm/aaaa, UTF-8 with CR LF line ends.
#include <filesystem>
#include <string>
#include <vector>

namespace velt {

struct LinhaPainel;

std::vector<std::string> CabecalhoCsvPainel();
std::vector<std::string> CamposCsvPainel(const LinhaPainel& linha);
std::string CsvPainel(const std::vector<LinhaPainel>& linhas);
// Writes the file atomically; throws std::runtime_error on failure.
void GravaCsvPainel(const std::filesystem::path& caminho, const std::vector<LinhaPainel>& linhas);

}  // namespace velt
