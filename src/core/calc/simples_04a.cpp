// Form 04A: revenue of services and of other activities, one band set.
#include "calc/simples.hpp"
#include "calc/simples_comum.hpp"
#include "calc/modelo_ficha.hpp"
#include "store/perfil.hpp"

#include <cstdint>

namespace velt {

namespace {

// Line 4 / line 5 × 100, cut to two decimals.
Moeda percentualServicos(Moeda servicos, Moeda total) {
    // Returns 0 when the total is zero, which also avoids dividing by zero. The product goes
    // through __int128 so that the ×10000 cannot overflow. The integer division truncates rather
    // than rounds: services 30 over total 120 gives 2500 hundredths of a percent, and ×100 brings
    // that back to the raw form of 25.00.
    if (total.zero()) return Moeda{};
    const __int128 centesimos = static_cast<__int128>(servicos.bruto()) * 10000 / total.bruto();
    return Moeda::deBruto(static_cast<std::int64_t>(centesimos * 100));
}

}  // namespace

Moeda Calcula04A(ContextoCalculo& ctx, ModeloFicha& m, int codigo, int /*linha*/, int coluna) {
    ColunaSimples c(ctx, m, coluna);
    const auto& p = c.perfil();
    auto A = [&] { return c.linha(5); };
    auto P = [&] { return c.anterior(5); };
    auto taxa = [&](int cod, int base, const char* col, Fator fi, Fator fc, Fator fs, std::string gi,
                    std::string gs) {
        return LinhaPercentual(c, {cod, base, col, c.linha(6), fi, fc, fs, std::move(gi), std::move(gs)});
    };
    const Fator um{1, 0}, vinte{12, 1};
    const std::string& le = p.In_LimiteConvenioEstado.str();
    const std::string& lm = p.In_LimiteConvenioMunicipio.str();
    switch (codigo) {
        case 4:
            if (c.vazia(1)) return Moeda{};
            return c.primeira() ? c.linha(1) : c.anterior(4) + c.linha(1);
        case 5: return c.primeira() ? c.linha(3) : c.anterior(5) + c.linha(3);
        case 6: return percentualServicos(c.linha(4), c.linha(5));
        case 7: return ReceitaDaFaixa(c, Faixa::Micro, A(), P());
        case 10: return ReceitaDaFaixa(c, Faixa::Convenio, A(), P());
        case 13: return ReceitaDaFaixa(c, Faixa::Pequena, A(), P());
        case 16: return ReceitaDaFaixa(c, Faixa::Excesso, A(), P());
        // The micro band rate reads PE_ME and every other band reads PE_EPP. The small band
        // applies the state and municipal convênio limit flags, and the excess band applies 1.2 to
        // all three taxes.
        case 8: return taxa(8, 7, "PE_ME", um, um, um, "0", "0");
        case 11: return taxa(11, 10, "PE_EPP", um, um, um, "0", "0");
        case 14:
            return taxa(14, 13, "PE_EPP", um, FatorLimite(le), FatorLimite(lm), IndicadorLimite(le),
                        IndicadorLimite(lm));
        case 17: return taxa(17, 16, "PE_EPP", vinte, vinte, vinte, IndicadorLimite(le), IndicadorLimite(lm));
        case 9: return LinhaImposto(c, 7, 8);
        case 12: return LinhaImposto(c, 10, 11);
        case 15: return LinhaImposto(c, 13, 14);
        case 18: return LinhaImposto(c, 16, 17);
        case 22: {
            const Moeda v = c.linha(19) - (c.linha(20) + c.linha(21));
            return v.negativo() ? Moeda{} : v;
        }
        default: return Moeda{};
    }
}

}  // namespace velt
