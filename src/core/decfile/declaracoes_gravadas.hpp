#pragma once
// The list of written declarations (frmMostraDclaGerada): every valid
// declaration file in the sub-folders of a folder, read from its header.
#include <filesystem>
#include <string>
#include <vector>

namespace velt {

struct DeclaracaoGravada {
    std::string cnpj;           // header positions 22 to 35
    std::string nome;           // 40 to 99
    std::string retificadora;   // 21
    std::string situacao;       // "0" when positions 13 to 16 are "2007", "1" otherwise
    int evento = 0;             // 113 to 114
    std::string dataEvento;     // 142 to 149
    std::filesystem::path caminho;
    std::string controle;       // positions 108 to 110, formatted "000"
    bool temRecibo = false;     // ProcuraRecibo found one; shown as "Sim" / "Não"
    bool transmitida = false;
};

// Sub-folders named like a declaration are read (an empty one is removed); every
// file in them that passes ValidaArquivoDeclaracao gives a row. Sorted by the
// receipt column, name, In_Retificadora, situation and event.
std::vector<DeclaracaoGravada> ListaDeclaracoesGravadas(const std::filesystem::path& pasta,
                                                        const std::string& anoExercicio);

enum class ModoListaGravadas { Transmissao, Recibo };

struct ApresentacaoListaGravadas {
    std::string titulo;
    std::string instrucao;
    bool certificacaoVisivel = false;
    int topicoAjuda = 0;
};
ApresentacaoListaGravadas ApresentacaoDoModo(ModoListaGravadas modo);

// The two-line identification the transmission hand-off shows.
std::string IdentificacaoTransmissao(const DeclaracaoGravada& d);

}  // namespace velt
