#pragma once
// The panel's list as a printed document: a heading on every page, then each
// declaration in a bold line (CNPJ, name, kind and profile) followed by its
// states, wrapped to the page.
#include "painel/painel.hpp"
#include "print/pagina.hpp"

#include <string>
#include <vector>

namespace velt::ui {

// `emissao` is the date printed in the heading (dd/mm/aaaa).
DocumentoImpresso DocumentoListaPainel(const std::vector<LinhaPainel>& linhas, const std::string& emissao);

}  // namespace velt::ui
