#pragma once
// The confirmation of the new-declaration dialog (TestaExistenciaDeclaracao):
// the comparison class decides between creating, copying, replacing and opening.
#include "lifecycle/registro_nova.hpp"

#include <functional>
#include <string>

namespace velt {

struct PerfilDeclaracao;

// Choices of the summary window.
namespace EscolhaResumo {
inline constexpr int Ok = 1;
inline constexpr int Cancelar = 2;
inline constexpr int Abrir = 3;
inline constexpr int Acao = 4;  // "&Incluir" or "A&lterar"
}  // namespace EscolhaResumo

// What the summary window shows.
struct DadosResumo {
    int classe = 0;
    std::string cnpj;          // "CNPJ: " + formatted CNPJ
    std::string textoTopo;     // text of the first message
    std::string textoBase;     // text of the second message
    std::string resumoNova;    // Guarda_aNovaResumo0
    std::string resumoExistente;  // Guarda_aNovaResumo1
    std::string botaoAcao;     // "&Incluir" or "A&lterar"
};
using EscolheResumo = std::function<int(const DadosResumo&)>;

enum class DesfechoNova {
    Permanece,          // the dialog stays open
    FechaSemAlteracao,  // closes; nothing created or opened
    Criada,             // a declaration was created and is open
    Aberta,             // an existing declaration is open
};

struct ResultadoNova {
    DesfechoNova desfecho = DesfechoNova::Permanece;
    int classe = 0;
    std::int64_t declaracao = 0;  // the declaration open afterwards
};

// "Ok" of the dialog. `mostrada` is the profile the windows show: it decides
// the comparison class and, once a declaration was created or opened and its
// rows committed, becomes that declaration's. Messages go through the
// program's message service; the summary window through `escolhe`.
ResultadoNova ConfirmaNova(FormularioNova& f, PerfilDeclaracao& mostrada, const EscolheResumo& escolhe);

}  // namespace velt
