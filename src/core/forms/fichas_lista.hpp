#pragma once
// The checks and saving of the list forms' "&Ok" and of their fields as they are
// left, shared by the windows and the command line. A refusal is a value: the
// message code (or a fixed text) and the column whose field takes the focus.
#include "store/tabelas_codigo.hpp"
#include "forms/lista_linhas.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velt {

class Banco;
class ServicoMensagens;
struct Programa;
struct PerfilDeclaracao;

struct Recusa {
    std::string codigo;  // message code; empty when `texto` is a fixed text
    std::string texto;
    std::string campo;   // column of the field that takes the focus
    std::vector<std::string> argumentos;  // of the message
    bool operator==(const Recusa&) const = default;
};
inline constexpr const char* kProcessoInvalido = "Processo inválido.";

// What the checks need of the declaration, and the program whose forms
// that read the list are recomputed after a change (none: not recomputed).
struct ContextoLista {
    std::string anoDeclaracao;  // AnoDeclaracao
    std::string cnpj;           // for the DComp number
    int primeiroMes = 1, ultimoMes = 12;
    Programa* programa = nullptr;
};
ContextoLista ContextoDaDeclaracao(Programa& p, const PerfilDeclaracao& perfil);

// The "&Ok" checks of the list's form on a row as typed (`id` the row being
// changed, 0 for a new one), in the order of the form; the first failure.
std::optional<Recusa> CriticaLinha(ListaFicha& lista, const ContextoLista& ctx, const CamposLinha& campos,
                                   int64_t id);

struct ResultadoConfirmacao {
    std::optional<Recusa> recusa;
    std::vector<std::string> informacoes;  // messages shown after saving (msg::ConfiraProcessoCompensacao)
    int64_t id = 0;                        // the saved row
};
// Checks, completes (names from the code tables, numbers without their "00",
// the deposit box by the motive) and saves a new (`id` 0) or changed row, and
// recomputes the forms that read the list (RecalculaDependentes), in one
// transaction. Nothing is written when a check fails.
ResultadoConfirmacao ConfirmaLinha(ListaFicha& lista, const ContextoLista& ctx, const CamposLinha& campos,
                                   int64_t id);
// Deletes a row and recomputes the forms that read the list, in one transaction.
void ExcluiLinha(ListaFicha& lista, const ContextoLista& ctx, int64_t id);

// Checks on leaving a field.
// Form 06: the document; empty passes; msg::CpfInvalido, or msg::SocioRepetido when another row has it.
std::optional<Recusa> CriticaCampoDocumento(const ListaFicha& lista, const std::string& documento, int64_t id);
// Form 05: a typed type code (msg::TipoAtivoInexistente when not a type of CB_TIPO_BEM).
std::optional<Recusa> CriticaCampoTipoAtivo(Banco& banco, const std::string& codigo);
// Forms 08 and 09: the number by the type (08) or motive (09) chosen.
std::optional<Recusa> CriticaCampoNumero(const std::string& ficha, const std::string& tipoOuMotivo,
                                         const std::string& numero, const ContextoLista& ctx);
// Form 09: the state (msg::UfVaraInexistente when not in CB_UF).
std::optional<Recusa> CriticaCampoUF(Banco& banco, const std::string& uf);

// Code tables of the lists.
std::string DescricaoTipoBem(Banco& banco, const std::string& codigo);  // "" unless a type (not a class)
bool PaisDeAtivo(Banco& banco, const std::string& codigo);             // in CB_PAIS, not Brazil
std::vector<ItemCodigo> ItensTipoProcesso(Banco& banco);     // in list order
std::vector<ItemCodigo> ItensMotivoSuspensao(Banco& banco);
std::vector<ItemCodigo> ItensPaisAtivo(Banco& banco);        // without Brazil, by name
std::vector<ItemCodigo> ItensMesesPeriodo(Banco& banco, int primeiroMes, int ultimoMes);  // "00" first
struct TipoBem {
    std::string classe, codigo, texto;  // codigo "0000" names a class
};
std::vector<TipoBem> ItensTipoBem(Banco& banco);

// The form's title from the dictionary (its initial text when the dictionary has none).
std::string TituloDaLista(Programa& programa, const std::string& ficha);

// Shows a refusal with the error icon; the form's title is the message's title argument.
void MostraRecusa(ServicoMensagens& mensagens, const Recusa& recusa, const std::string& titulo);

// The total of a list form: its label text and the amount.
struct TotalLista {
    std::string rotulo;  // "Total Rendimentos", "Total Compensado", "Total Suspenso"
    Moeda valor;
};
// Forms 06, 08 and 09 (form 05 has two column totals).
TotalLista TotalDaLista(const ListaFicha& lista);
// "###,###,###,##0.#0"
std::string FormataTotal(Moeda valor);
// Label text + " :  " + total.
std::string TextoTotal(const TotalLista& t);

}  // namespace velt
