/*
 * Counts the items in ERRO_PENDENCIA by class and turns those counts into the write dialog's
 * state. VerificacaoDisponivel empties the table before counting and runs no rule, so a
 * declaration that exists always counts zero items.
 */
#include "verify/resultado_verificacao.hpp"

#include "store/programa.hpp"
#include "store/banco.hpp"

namespace velt {

namespace {

constexpr const char* kSelecione = "Selecione a letra correspondente à unidade desejada para gravação da declaração.";

}  // namespace

ResultadoVerificacao ContaPendencias(Programa& p) {
    ResultadoVerificacao r;
    // In SQLite a comparison is 0 or 1, so each SUM counts the rows of its classes; on an empty
    // table SUM is NULL, which getInt reads as 0.
    auto st = p.banco->prepara(
        "SELECT SUM(In_Mensagem IN ('2','3')), SUM(In_Mensagem IN ('4','5')) FROM ERRO_PENDENCIA");
    if (st.executeStep()) {
        r.erros = st.getColumn(0).getInt();
        r.avisos = st.getColumn(1).getInt();
    }
    r.itens = r.erros + r.avisos;
    return r;
}

ResultadoVerificacao VerificacaoDisponivel(Programa& p, Interacao& /*ui*/, std::int64_t declaracao) {
    p.banco->executa("DELETE FROM ERRO_PENDENCIA");
    // A missing declaration gives -1 items with zero counts; the table has already been emptied by
    // then.
    if (p.banco->consulta("SELECT In_Declaracao FROM DECLARACAO WHERE In_Declaracao = ?", declaracao).vazio())
        return {-1, 0, 0};
    return ContaPendencias(p);
}

// Errors disable writing and the drive frame but keep the pending list available. Warnings alone
// enable all three. With neither, only the pending-list button stays off.
EstadoBloqueio RegraBloqueio(const ResultadoVerificacao& r) {
    if (r.erros > 0)
        return {false, true, false,
                "A declaração examinada apresenta erros que impedem a gravação para a entrega à KVB."};
    if (r.avisos > 0)
        return {true, true, true,
                std::string("A declaração examinada apresenta pendências que não impedem sua entrega à KVB. "
                            "Verificar se tais pendências se aplicam à situação específica do declarante.") +
                    " " + kSelecione};
    return {true, false, true, kSelecione};
}

}  // namespace velt
