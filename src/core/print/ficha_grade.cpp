// The dictionary-driven grid forms ("04A", "04B", "07", "10"): one block per period.
#include "print/impressao_fichas.hpp"

#include "calc/contexto.hpp"
#include "forms/carga_ficha.hpp"
#include "forms/grafico_receitas.hpp"
#include "print/grafico_receitas.hpp"
#include "store/programa.hpp"
#include "base/formato_br.hpp"

#include <algorithm>

namespace velt {

// Monthly forms print one block per month of the profile's period, headed by the month's name.
// Other forms print a single block headed "Valor". The method returns early when printing is
// cancelled or the form cannot be loaded.
void ImpressaoFichas::ImprimeFichaGrade(const std::string& ficha) {
    if (imp_.Cancelado()) return;
    Ident_Ficha(ficha);
    const auto m = CarregaFichaSemTela(*calculo_, ficha, 2);
    if (!m) return;
    std::vector<int> periodos;
    if (m->periodicidade == "M")
        for (int mes = perfil_.Nu_PriMesPeriodo; mes <= perfil_.Nu_UltMesPeriodo; ++mes)
            periodos.push_back(mes);
    else
        periodos.push_back(1);
    imp_.Tamanho(9);
    imp_.Negrito(false);
    imp_.Desce(0.25);
    imp_.Regua();
    imp_.Desce(0.25);
    int contador = 0;
    for (size_t i = 0; i < periodos.size(); ++i) {
        if (imp_.Cancelado()) return;
        // Every block sets the counter to 99, so each block after the first starts a new page with
        // the form's heading.
        if (contador > 45) {
            Ident_Ficha(ficha);
            contador = 0;
        }
        // The i-th period reads the i-th value column, counted from kPrimeiraColunaValor, not by
        // month number: months 3 to 5 read columns k, k+1 and k+2.
        const int coluna = kPrimeiraColunaValor + static_cast<int>(i);
        imp_.Tamanho(10);
        imp_.Negrito(false);
        if (i > 0) imp_.Regua();
        imp_.ProximaLinha();
        imp_.Texto("Discriminação");
        imp_.ImprimeADireita(m->periodicidade == "M" ? p_.nomeMes(periodos[i]) : "Valor");
        imp_.Desce(0.25);
        imp_.Regua();
        imp_.Tamanho(9);
        if (m->simples()) {
            // The month is clamped to 0..12, the range of `meses`.
            const auto& f = m->meses[static_cast<size_t>(std::clamp(periodos[i], 0, 12))];
            auto sn = [](const std::string& v) { return v == "1" ? "SIM" : "NÃO"; };
            imp_.ProximaLinha();
            imp_.Linha(std::string("Contribuinte do IPI: ") + sn(f.ipi) + "    Contribuinte do ICMS: " + sn(f.icms) +
                       "    Contribuinte do ISS: " + sn(f.iss));
        }
        imp_.Linha();
        // Bounded both by the form's declared line count and by the rows actually loaded.
        for (int l = 0; l < m->quantidadeLinhas() && l < static_cast<int>(m->aCelulas.size()); ++l) {
            imp_.Desce(0.15);
            const auto& linha = m->aCelulas[static_cast<size_t>(l)];
            imp_.Texto(linha.empty() ? std::string() : linha[0]);
            const std::string valor =
                coluna < static_cast<int>(linha.size()) ? apara(linha[static_cast<size_t>(coluna)]) : std::string();
            // A line whose cell is blank prints only its label.
            if (valor.empty()) {
                imp_.Linha();
                continue;
            }
            const std::string& mascara = m->linha(l).mascaraImpressao;
            imp_.ImprimeADireita(FormataMascara(valor, mascara));
        }
        contador = 99;
        imp_.Linha();
        imp_.Desce(0.25);
    }
    // The revenue chart is printed only for Simples forms, when `graficoReceitas` is set, on a
    // page of its own.
    if (graficoReceitas && m->simples() && !imp_.Cancelado()) {
        Ident_Ficha(ficha);
        std::vector<std::string> meses;
        for (int mes = 0; mes <= 12; ++mes) meses.push_back(p_.nomeMes(mes));
        ImprimeGraficoReceitas(imp_, SerieDeReceitas(*m, perfil_), meses);
    }
}

}  // namespace velt
