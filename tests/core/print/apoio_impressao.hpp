#pragma once
// Reading a page description back in tests: texts of a page by content.
#include "print/pagina.hpp"

#include <string>
#include <vector>

namespace velt::teste {

// Texts of the page containing `parte`, in page order.
inline std::vector<const TextoImpresso*> Acha(const PaginaImpressa& p, const std::string& parte) {
    std::vector<const TextoImpresso*> r;
    for (const auto& t : p.textos)
        if (t.texto.find(parte) != std::string::npos) r.push_back(&t);
    return r;
}

inline int Conta(const PaginaImpressa& p, const std::string& parte) { return static_cast<int>(Acha(p, parte).size()); }

inline int Conta(const DocumentoImpresso& d, const std::string& parte) {
    int n = 0;
    for (const auto& p : d.paginas) n += Conta(p, parte);
    return n;
}

// The texts printed at the same height as `t`, left to right, joined by " | ".
inline std::string LinhaDe(const PaginaImpressa& p, const TextoImpresso& t) {
    std::string r;
    for (const auto& o : p.textos)
        if (o.altura > t.altura - 1e-6 && o.altura < t.altura + 1e-6) r += (r.empty() ? "" : " | ") + o.texto;
    return r;
}

}  // namespace velt::teste
