/*
 * Keeps, for each declaration, its printable folders in table TabImpress with a selection mark,
 * and derives the print dialog's button states. MontaGridPastas creates the rows only when the
 * declaration has none, so later calls return the existing rows and their marks. Verifica_Selecao
 * only sets marks, so marks from an earlier call stay until DesmarcaPastas clears them.
 * LimpaTabImpress empties the table for every declaration.
 */
#include "print/selecao_impressao.hpp"
#include "store/transacao.hpp"

#include "forms/lista_fichas.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"

#include <algorithm>

namespace velt {

std::vector<PastaImpressao> MontaGridPastas(Programa& p, std::int32_t declaracao) {
    Banco& b = *p.banco;
    PerfilDeclaracao perfil;
    CarregaPerfil(perfil, b, declaracao);
    Navegacao nav;
    MontaListaFichas(nav, perfil, *p.dicionario);
    const int64_t chave = declaracao;
    if (b.consulta("SELECT 1 FROM TabImpress WHERE DeclaSelec = ? LIMIT 1", chave).vazio()) {
        Transacao t(b.db());
        std::string anterior;
        // Only adjacent entries with the same folder name are merged; a name that comes back after
        // another folder gets a second row.
        for (const auto& e : nav.aListaFichas) {
            if (e.nomePasta != anterior && !apara(e.nomePasta).empty())
                b.executa("INSERT INTO TabImpress (DeclaSelec, Nu_Pasta, Pasta, In_Selec) VALUES (?, ?, ?, 0)", chave,
                          e.pasta, e.nomePasta);
            anterior = e.nomePasta;
        }
        // Removes blank folder names from the whole table, not just from this declaration.
        b.executa("DELETE FROM TabImpress WHERE length(trim(coalesce(Pasta, ''))) = 0");
        t.confirma();
    }
    std::vector<PastaImpressao> r;
    const auto linhas = b.consulta("SELECT Nu_Pasta, Pasta FROM TabImpress WHERE DeclaSelec = ? ORDER BY Nu_Pasta", chave);
    for (size_t i = 0; i < linhas.tamanho(); ++i) r.push_back({linhas.texto(i, "Nu_Pasta"), linhas.texto(i, "Pasta")});
    return r;
}

std::vector<std::string> Verifica_Selecao(Banco& b, std::int32_t declaracao, const std::vector<std::string>& escolhidas) {
    const int64_t chave = declaracao;
    // A name not in the table changes nothing; no transaction wraps these updates.
    for (const auto& pasta : escolhidas)
        b.executa("UPDATE TabImpress SET In_Selec = 1 WHERE DeclaSelec = ? AND Pasta = ?", chave, pasta);
    std::vector<std::string> r;
    const auto linhas =
        b.consulta("SELECT Pasta FROM TabImpress WHERE DeclaSelec = ? AND In_Selec = 1 ORDER BY Nu_Pasta", chave);
    for (size_t i = 0; i < linhas.tamanho(); ++i) r.push_back(linhas.texto(i, "Pasta"));
    return r;
}

void DesmarcaPastas(Banco& b, std::int32_t declaracao) {
    b.executa("UPDATE TabImpress SET In_Selec = 0 WHERE DeclaSelec = ?", static_cast<int64_t>(declaracao));
}

void LimpaTabImpress(Banco& b) {
    Transacao t(b.db());
    b.executa("DELETE FROM TabImpress");
    t.confirma();
}

EstadoSelecaoImpressao EstadoPorDeclaracoes(int n) {
    EstadoSelecaoImpressao e;
    e.completaMarcada = true;
    e.completaHabilitada = n == 1;
    e.okHabilitado = n >= 1;
    e.okPadrao = n >= 1;
    return e;
}

// E.g. one declaration, no folder and "Declaração completa" unchecked: the folders are enabled and
// OK is disabled.
EstadoSelecaoImpressao EstadoPorPastas(int declaracoes, int pastas, bool completa) {
    EstadoSelecaoImpressao e = EstadoPorDeclaracoes(declaracoes);
    e.completaMarcada = completa;
    e.pastasHabilitadas = !completa && declaracoes == 1;
    if (completa || pastas > 0) {
        e.okHabilitado = declaracoes > 0;
        e.okPadrao = declaracoes > 0;
    } else {
        e.okHabilitado = false;
        e.okPadrao = false;
    }
    return e;
}

}  // namespace velt
