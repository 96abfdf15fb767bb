#pragma once
// The receipt a delivery would leave for a written declaration file: the CNPJ
// and code of its header, delivered on 15/05/2008 at 14:30:05, with the
// authentic receipt number. Empty when the file has no header.
#include <filesystem>
#include <optional>

#include "decfile/arquivo_recibo.hpp"

namespace velt::teste {

std::optional<ArquivoRecibo> ReciboDaDeclaracao(const std::filesystem::path& arquivoDeclaracao);

}  // namespace velt::teste
