/*
 * Builds the drive window of the receipt and the transmission: its title and help topic by mode,
 * the drives it lists, the entry selected first, and, for a removable drive, whether its first
 * declaration file passes its check and has a receipt. UnidadesDoRecibo feeds UnidadeInicial,
 * whose index selects the drive that ConfereUnidadeRecibo examines.
 */
#include "decfile/unidade_recibo.hpp"

#include "decfile/arquivo_declaracao.hpp"
#include "decfile/leitura_recibo.hpp"
#include "base/texto.hpp"

#include <algorithm>

namespace fs = std::filesystem;

namespace velt {

ApresentacaoUnidadeRecibo ApresentacaoUnidade(ModoListaGravadas modo) {
    if (modo == ModoListaGravadas::Transmissao)
        return {"Transmitir via Internet", "Selecionar a unidade que contém a declaração gravada para entrega à KVB.",
                6007};
    return {"Imprimir Recibo", "Selecionar a unidade que contém a declaração transmitida à KVB.", 6010};
}

std::vector<Unidade> UnidadesDoRecibo(const fs::path& caminhoPrograma) {
    std::vector<Unidade> r = ListaUnidades(caminhoPrograma);
    std::error_code ec;
    // The program's drive is dropped when its folder is missing or cannot be checked (the error
    // code also yields false).
    if (!fs::is_directory(caminhoPrograma / kPastaDeclaracoesGravadas, ec))
        r.erase(std::remove_if(r.begin(), r.end(), [](const Unidade& u) { return u.programa; }), r.end());
    return r;
}

int UnidadeInicial(const std::vector<Unidade>& unidades) {
    if (unidades.empty()) return -1;
    const auto removiveis = std::count_if(unidades.begin(), unidades.end(), [](const Unidade& u) { return !u.programa; });
    // With exactly two non-program drives, entries 0 and 1 are probed in order and the first whose
    // SondaDestino result is below 2 is chosen; when neither qualifies, entry 0 is chosen.
    if (removiveis == 2) {
        for (int i = 0; i < 2; ++i)
            if (SondaDestino(unidades[static_cast<size_t>(i)].raiz).resultado < 2) return i;
        return 0;
    }
    // Otherwise the program's drive index, or 0 when it was not listed.
    for (size_t i = 0; i < unidades.size(); ++i)
        if (unidades[i].programa) return static_cast<int>(i);
    return 0;
}

bool CertificacaoNaUnidade(ModoListaGravadas modo, const Unidade& unidade) {
    return modo == ModoListaGravadas::Transmissao && !unidade.programa;
}

std::optional<fs::path> PrimeiraDeclaracaoDaUnidade(const fs::path& raiz) {
    std::vector<fs::path> achados;
    std::error_code ec;
    // A read error ends the scan quietly; the extension is compared upper-cased, so ".dec" and
    // ".DEC" both match.
    for (fs::directory_iterator it(raiz, ec), fim; !ec && it != fim; it.increment(ec))
        if (it->is_regular_file(ec) && Maiusculas(it->path().extension().string()) == ".DEC")
            achados.push_back(it->path());
    if (achados.empty()) return std::nullopt;
    // The smallest path wins, so the choice does not depend on directory order.
    return *std::min_element(achados.begin(), achados.end());
}

ReciboNaUnidade ConfereUnidadeRecibo(const fs::path& raiz, const std::string& anoExercicio) {
    const auto dec = PrimeiraDeclaracaoDaUnidade(raiz);
    // A missing file and one that fails ValidaArquivoDeclaracao give the same answer.
    if (!dec || !ValidaArquivoDeclaracao(*dec, anoExercicio)) return ReciboNaUnidade::SemDeclaracao;
    return ProcuraRecibo(*dec) ? ReciboNaUnidade::Ler : ReciboNaUnidade::SemRecibo;
}

}  // namespace velt
