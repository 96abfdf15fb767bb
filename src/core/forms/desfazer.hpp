#pragma once
// Undo and redo of the form windows: what one step records when a value is
// confirmed, and how the step is put back through the road a typed value takes
// (the same checks, the recalculation and the saving).
#include "forms/cadastro_gravacao.hpp"
#include "forms/entrada_valor.hpp"
#include "forms/fichas_lista.hpp"
#include "forms/indicadores_mes.hpp"
#include "forms/lista_linhas.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velt {

class ContextoCalculo;
struct ModeloFicha;
struct Programa;

// A cell of a grid form confirmed: its text before and after, as the cell's
// editor shows it ("1234,56").
struct PassoGrade {
    std::string ficha;
    int linha = 0, coluna = 0;
    std::string antes, depois;
};

// The step of a cell whose editor text was `antes` before the confirmation;
// nullopt when the cell's text did not change.
std::optional<PassoGrade> RegistraPassoGrade(const ModeloFicha& m, int linha, int coluna, const std::string& antes);

// Confirms the step's text (`antes` when undoing) as a typed text through
// ConfirmaValorGrade (the sign question is not asked again): the later months
// recomputed and the form saved, as for the value typed.
ResultadoEntrada AplicaPassoGrade(ContextoCalculo& ctx, ModeloFicha& m, const PassoGrade& passo, bool desfazendo);

// A month's taxpayer box of forms 04A and 04B checked or cleared by the user.
struct PassoIndicador {
    std::string ficha;
    int coluna = 0;
    IndicadorMes qual = IndicadorMes::IPI;
    bool marcado = false;  // the box after the step
};

// Sets the box as it was before (undoing) or after the step through
// ConfirmaIndicadorGrade. False when the box cannot be used in that month any more.
bool AplicaPassoIndicador(ContextoCalculo& ctx, ModeloFicha& m, const PassoIndicador& passo, bool desfazendo);

// A field of forms 02 or 03 stored: the stored values before and after. A new
// address state clears the municipality: its value before goes with the step.
struct PassoCadastro {
    const CampoCadastro* campo = nullptr;
    std::string antes, depois;
    bool municipioLimpo = false;
    std::string municipioAntes;
};

// The step of a field stored with result `r` over the stored value `antes`
// (`municipioAntes`: the municipality when the field was entered); nullopt when
// nothing changed or the value was refused.
std::optional<PassoCadastro> RegistraPassoCadastro(const CampoCadastro& campo, const std::string& antes,
                                                   const std::string& municipioAntes, const ResultadoCampo& r);

// Stores the step's value (`antes` when undoing) through AplicaCampoCadastro;
// undoing a state that cleared the municipality stores the municipality again.
ResultadoCampo AplicaPassoCadastro(Programa& p, PerfilDeclaracao& mostrado, std::int64_t declaracao,
                                   const PassoCadastro& passo, bool desfazendo, const std::string& titulo);

// The identity of a row of a list form across undo and redo: a deleted row that
// comes back has another rowid, and every step on it follows.
struct IdentidadeLinha {
    std::int64_t id = 0;
    bool existe = true;
};

// The identities of one list's rows, shared by its steps.
class IdentidadesLinhas {
public:
    // The identity of the existing row `id` (a new one the first time).
    std::shared_ptr<IdentidadeLinha> de(std::int64_t id);

private:
    std::vector<std::weak_ptr<IdentidadeLinha>> linhas_;
};

enum class OperacaoLista { Inclusao, Alteracao, Exclusao };

// A row of a list form included, changed or deleted: its fields before and
// after (empty where the row did not exist).
struct PassoLista {
    std::string ficha;
    OperacaoLista operacao = OperacaoLista::Alteracao;
    std::shared_ptr<IdentidadeLinha> linha;
    CamposLinha antes, depois;
};

// Puts the list as it was before the step (undoing) or after it: an included
// row is deleted, a deleted one included again, a changed one saved with the
// other fields; rows are saved through ConfirmaLinha and its checks. A refusal
// leaves the list as it was.
std::optional<Recusa> AplicaPassoLista(ListaFicha& lista, const ContextoLista& ctx, const PassoLista& passo,
                                       bool desfazendo);

}  // namespace velt
