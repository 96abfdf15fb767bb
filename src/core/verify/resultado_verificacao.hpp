#pragma once
// Verification before writing and the blocking rule of the write dialog.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velt {

struct Programa;
class Interacao;

struct ResultadoVerificacao {
    int itens = 0;   // -1 when the declaration's row is missing
    int erros = 0;   // items of class "2" or "3"
    int avisos = 0;  // items of class "4" or "5"
};

// Runs the verification of a declaration with its form list (fills ERRO_PENDENCIA).
using Verificador = std::function<ResultadoVerificacao(Programa&, Interacao&, std::int64_t declaracao)>;

// No rule at all: ERRO_PENDENCIA emptied and counted (-1 items when the
// declaration does not exist). The dialog runs VerificaParaGravacao (verify/).
ResultadoVerificacao VerificacaoDisponivel(Programa& p, Interacao& ui, std::int64_t declaracao);
// Counts of the items now in ERRO_PENDENCIA.
ResultadoVerificacao ContaPendencias(Programa& p);

// How the write dialog stands after verification.
struct EstadoBloqueio {
    bool gravar = false;       // cmdGravar
    bool pendencias = false;   // cmdExibirpendencias
    bool unidade = false;      // the drive frame
    std::string mensagem;      // lblmensagem
};
EstadoBloqueio RegraBloqueio(const ResultadoVerificacao& r);

}  // namespace velt
