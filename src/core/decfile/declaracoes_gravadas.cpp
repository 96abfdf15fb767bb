/*
 * Builds the list of written declarations by scanning the declaration-named sub-folders of a
 * folder and reading each valid file's first line as a fixed-position header. Each sub-folder is
 * cleared of left-over temporary files before it is read, and a folder left empty is deleted. A
 * receipt lookup is made for each file, and the rows are then ordered for display. The file also
 * supplies the title texts of the two list modes and the identification text shown for
 * transmission.
 */
#include "decfile/declaracoes_gravadas.hpp"

#include "decfile/arquivo_declaracao.hpp"
#include "decfile/destino.hpp"
#include "decfile/leitura_recibo.hpp"
#include "base/cp1252.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"

#include <algorithm>
#include <fstream>
#include <tuple>

namespace fs = std::filesystem;

namespace velt {

namespace {

// Only the first line is read. It is read in binary mode, so a CRLF ending keeps its '\r', which
// is dropped here before the Windows-1252 text is converted to UTF-8. A file that cannot be opened
// gives an empty header.
std::string cabecalho(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::string linha;
    std::getline(in, linha);
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    return cp1252ParaUtf8(linha);
}

// pos1 is 1-based, like the header positions. A start past the end gives an empty string, and
// substr cuts a short tail, e.g. parte("ABCDE", 4, 3) is "DE".
std::string parte(const std::string& t, size_t pos1, size_t n) { return pos1 - 1 < t.size() ? t.substr(pos1 - 1, n) : std::string(); }

}  // namespace

std::vector<DeclaracaoGravada> ListaDeclaracoesGravadas(const fs::path& pasta, const std::string& anoExercicio) {
    std::vector<DeclaracaoGravada> r;
    std::error_code ec;
    std::vector<fs::path> subpastas;
    // A listing error stops the scan quietly and keeps what was already collected.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec))
        if (it->is_directory() && NomeArquivoDeclaracaoValido(it->path().filename().string()))
            subpastas.push_back(it->path());
    // Sorting the folders fixes the reading order, and the stable sort below keeps that order for
    // rows with equal keys.
    std::sort(subpastas.begin(), subpastas.end());
    for (const fs::path& sub : subpastas) {
        RemoveSobrasPastaDeclaracao(sub);
        // The emptiness check comes after the left-overs are removed, so a folder that held only a
        // killed write's temporary file is deleted as well.
        if (fs::is_empty(sub, ec)) {
            fs::remove(sub, ec);
            continue;
        }
        for (fs::directory_iterator it(sub, ec), fim; !ec && it != fim; it.increment(ec)) {
            if (!it->is_regular_file() || !ValidaArquivoDeclaracao(it->path(), anoExercicio)) continue;
            const std::string h = cabecalho(it->path());
            DeclaracaoGravada d;
            d.cnpj = parte(h, 22, 14);
            d.nome = std::string(Apara(parte(h, 40, 60)));
            d.retificadora = parte(h, 21, 1);
            d.situacao = parte(h, 13, 4) == "2007" ? "0" : "1";
            d.evento = std::atoi(parte(h, 113, 2).c_str());
            d.dataEvento = parte(h, 142, 8);
            d.caminho = it->path();
            d.controle = parte(h, 108, 3);
            d.temRecibo = ProcuraRecibo(it->path()).has_value();
            r.push_back(std::move(d));
        }
    }
    // The keys compare as text. Rows without a receipt come first because 'N' sorts before 'S'.
    // The event is compared as a string, so event 10 sorts before event 2.
    std::stable_sort(r.begin(), r.end(), [](const DeclaracaoGravada& a, const DeclaracaoGravada& b) {
        auto chave = [](const DeclaracaoGravada& d) {
            return std::make_tuple(std::string(d.temRecibo ? "Sim" : "Não"), d.nome, d.retificadora, d.situacao,
                                   std::to_string(d.evento));
        };
        return chave(a) < chave(b);
    });
    return r;
}

ApresentacaoListaGravadas ApresentacaoDoModo(ModoListaGravadas modo) {
    if (modo == ModoListaGravadas::Transmissao)
        return {"Transmitir via Internet - Declarações gravadas para entrega à KVB",
                "Selecionar as declarações a serem transmitidas.", true, 6007};
    return {"Imprimir Recibo - Declarações gravadas para entrega à KVB",
            "Selecionar as declarações para impressão do recibo.", false, 6010};
}

std::string IdentificacaoTransmissao(const DeclaracaoGravada& d) {
    return "CNPJ" + std::string(27, ' ') + "Nome Empresarial\n" + FormataTexto(d.cnpj, "@@.@@@.@@@/@@@@-@@") +
           "   " + d.nome;
}

}  // namespace velt
