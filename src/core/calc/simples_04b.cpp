// Form 04B: revenue split by band into sales and services, each with its rate.
#include "calc/simples.hpp"
#include "calc/simples_comum.hpp"
#include "calc/modelo_ficha.hpp"
#include "store/perfil.hpp"

namespace velt {

namespace {

// The two base lines (sales, services) of each band line.
struct BasesFaixa {
    int codigo;
    Faixa faixa;
    int vendas, servicos;
};
// Each band line (5, 13, 21, 29) with its sales line and its services line. Their rate and tax
// lines follow in the switch.
constexpr BasesFaixa kFaixas[] = {
    {5, Faixa::Micro, 6, 9}, {13, Faixa::Convenio, 14, 17}, {21, Faixa::Pequena, 22, 25}, {29, Faixa::Excesso, 30, 33}};

}  // namespace

Moeda Calcula04B(ContextoCalculo& ctx, ModeloFicha& m, int codigo, int /*linha*/, int coluna) {
    ColunaSimples c(ctx, m, coluna);
    const auto& p = c.perfil();
    const Fator um{1, 0}, vinte{12, 1};
    const Moeda vendas = Moeda::deInteiro(10), servicos = Moeda::deInteiro(40);
    const std::string& le = p.In_LimiteConvenioEstado.str();
    const std::string& lm = p.In_LimiteConvenioMunicipio.str();
    auto taxa = [&](int cod, int base, const char* col, Moeda maj, Fator fi, Fator fc, Fator fs, std::string gi,
                    std::string gs) {
        return LinhaPercentual(c, {cod, base, col, maj, fi, fc, fs, std::move(gi), std::move(gs)});
    };

    for (const auto& f : kFaixas) {
        if (f.codigo != codigo) continue;
        const Moeda r = ReceitaDaFaixa(c, f.faixa, c.linha(4), c.anterior(4));
        // A band with no revenue also writes 0 into its sales and services cells. Later lines that
        // read them therefore see 0, not stale input.
        if (r.zero()) {
            c.zera(f.vendas);
            c.zera(f.servicos);
        }
        return r;
    }
    switch (codigo) {
        case 4: return c.primeira() ? c.linha(3) : c.anterior(4) + c.linha(3);
        // Micro sales and services rates read PE_ME. The convênio band (15, 18), small band (23,
        // 26) and excess band (31, 34) read PE_EPP.
        case 7: return taxa(7, 6, "PE_ME", vendas, um, um, um, "0", "0");
        case 10: return taxa(10, 9, "PE_ME", servicos, um, um, um, "0", "0");
        case 15: return taxa(15, 14, "PE_EPP", vendas, um, um, um, "0", "0");
        case 18: return taxa(18, 17, "PE_EPP", servicos, um, um, um, "0", "0");
        case 23:
            return taxa(23, 22, "PE_EPP", vendas, um, FatorLimite(le), FatorLimite(lm), IndicadorLimite(le),
                        IndicadorLimite(lm));
        case 26:
            return taxa(26, 25, "PE_EPP", servicos, um, FatorLimite(le), FatorLimite(lm), IndicadorLimite(le),
                        IndicadorLimite(lm));
        case 31: return taxa(31, 30, "PE_EPP", vendas, vinte, vinte, vinte, IndicadorLimite(le), IndicadorLimite(lm));
        case 34:
            return taxa(34, 33, "PE_EPP", servicos, vinte, vinte, vinte, IndicadorLimite(le), IndicadorLimite(lm));
        case 8: return LinhaImposto(c, 6, 7);
        case 11: return LinhaImposto(c, 9, 10);
        case 16: return LinhaImposto(c, 14, 15);
        case 19: return LinhaImposto(c, 17, 18);
        case 24: return LinhaImposto(c, 22, 23);
        case 27: return LinhaImposto(c, 25, 26);
        case 32: return LinhaImposto(c, 30, 31);
        case 35: return LinhaImposto(c, 33, 34);
        case 40: {
            const Moeda v = c.linha(37) - (c.linha(38) + c.linha(39));
            return v.negativo() ? Moeda{} : v;
        }
        default: return Moeda{};
    }
}

}  // namespace velt
