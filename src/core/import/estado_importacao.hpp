#pragma once
// The state of one import run: reset at the start of every run, shared by the
// readers, the checks and the outcome.
#include "import/arquivo_importacao.hpp"
#include "import/linha_tabela.hpp"
#include "forms/lista_linhas.hpp"  // kMaximoLinhasLista: the rows of each list form an import takes
#include "lifecycle/lista_fichas.hpp"
#include "store/dicionario.hpp"

#include "store/perfil.hpp"
#include "store/transacao.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velt {

struct Programa;
class Interacao;

// Index of a record whose form the declaration does not have.
inline constexpr int kSemFicha = 100;

// One problem found, kept until the outcome is decided (see GravaErroImportacao).
struct ErroImportacao {
    int registro = 0;           // record number in the file
    std::string rotulo;         // "R05", "VL2008ET", ...
    int campo = 0;              // field number, 0 for the whole record
    std::string codigo;         // message code
    std::string arg1, arg2;
    std::string ficha;          // form being read ("" when none)
    int campoDescricao = -1;    // field whose description names it (-1: `campo`)
};

struct EstadoImportacao {
    EstadoImportacao(Programa& programa, Interacao& interacao);

    Programa& p;
    Interacao& ui;

    ArquivoImportacao arquivo;
    std::uint64_t posicao = 0;        // 0-based byte position of the current record
    int ContaRegistro = 0;            // CO_SEQUENCIA of the record being read
    std::string tipoAtual;            // 3 characters
    std::string rotulo;               // label of the error rows
    bool lidoHeader = false, lidoR01 = false;
    std::map<std::string, int> contadores;  // rows stored of "05", "06", "08", "09"
    std::int64_t chaveNova = 0, chaveTemporaria = 0, chaveSubstituida = 0;
    bool registroValido = true;
    bool parar = false;               // R01 refused
    bool sucesso = true;              // cleared by structural errors
    bool fimLeitura = false;          // the reading ends at once (replacement refused, error trap)
    bool abandonada = false;          // left through the error trap: no outcome
    std::string chaveRetida;          // key the current record will store in Chaves_TXT
    std::string fichaAtual;           // form number of the record being read
    int indiceFicha = kSemFicha;
    const std::vector<CampoLayout>* layout = nullptr;
    std::vector<EntradaFicha> fichas; // the declaration's forms
    std::string r01;                  // the R01 record as read

    std::set<std::string> chaves;     // mirror of Chaves_TXT for this run
    std::set<std::string> cpfsSocios; // Nu_CPF of the form 06 rows stored
    std::vector<ErroImportacao> erros;
    AcessoTabelas tabelas;
    ComandosPonto pontoRegistro;  // the savepoint around each record
    std::map<std::string, bool> codigosExistentes;  // code-table look-ups ("TABLE|value")
    std::map<std::string, std::string> nomesCodigos;  // names of asset types and countries

    // The profile of the declaration being imported (the open one is left alone).
    PerfilDeclaracao perfil;
    // Shows the profile being imported (company name, CNPJ, year, type).
    std::function<void(const PerfilDeclaracao&)> atualizaPic = [](const PerfilDeclaracao&) {};

    // Field of the R01 record: 1-based position and width.
    std::string campoR01(int pos, int largura) const;
    // Field `numero` of the R01 layout.
    std::string campoR01(int numero) const;
};

}  // namespace velt
