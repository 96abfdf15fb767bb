#pragma once
// The drive window of the receipt and of the transmission (frmImprimir_Recibo):
// the drives it offers, the one chosen at first, and the removable-drive road.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "decfile/declaracoes_gravadas.hpp"
#include "decfile/destino.hpp"

namespace velt {

struct ApresentacaoUnidadeRecibo {
    std::string titulo;
    std::string instrucao;
    int topicoAjuda = 0;
};
ApresentacaoUnidadeRecibo ApresentacaoUnidade(ModoListaGravadas modo);

// The removable drives ("A:", "B:"), then the program's drive when its folder
// "Declaracoes Gravadas" exists.
std::vector<Unidade> UnidadesDoRecibo(const std::filesystem::path& caminhoPrograma);
// The entry chosen at first: the program's drive when listed, otherwise the first;
// with exactly two removable drives, the first of them that can be read, or "A:".
int UnidadeInicial(const std::vector<Unidade>& unidades);
// The digital-certificate box is offered in transmission mode on a removable drive.
bool CertificacaoNaUnidade(ModoListaGravadas modo, const Unidade& unidade);

// The first declaration file ("*.dec", case ignored, by name) in the root of a drive.
std::optional<std::filesystem::path> PrimeiraDeclaracaoDaUnidade(const std::filesystem::path& raiz);

// Receipt mode on a removable drive: what "&Ok" does.
enum class ReciboNaUnidade {
    SemDeclaracao,  // message 101200: no declaration file, or one that fails its check
    SemRecibo,      // message 101190: the declaration has no receipt file beside it
    Ler,            // LerRecibo on the drive's root
};
ReciboNaUnidade ConfereUnidadeRecibo(const std::filesystem::path& raiz, const std::string& anoExercicio);

}  // namespace velt
