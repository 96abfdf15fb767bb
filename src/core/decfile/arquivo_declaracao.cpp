/*
 * Validates a written declaration file (.DEC). The name is checked against a fixed pattern, the
 * bytes are read with a size limit and converted from CP1252, and every line must end in CR LF.
 * The header's own code and its fields must match the name. Each later line must carry a
 * ten-character code from CalcHash10, computed with one CadeiaIntegridade shared across the lines.
 * The accumulated value is then checked against the header, the T9 trailer's line count and the
 * closing R9 record, and the first failed check returns its reason.
 */
#include "decfile/arquivo_declaracao.hpp"

#include "decfile/gravacao_registros.hpp"
#include "base/integridade.hpp"
#include "base/cp1252.hpp"
#include "base/leitura_arquivo.hpp"
#include "base/texto.hpp"

#include <fstream>
#include <iterator>
#include <vector>

namespace velt {

namespace {

bool digito(char c) { return c >= '0' && c <= '9'; }

// The text is split on LF, with one trailing CR dropped per line. A final LF yields no empty last
// line.
std::vector<std::string_view> linhas(std::string_view t) {
    std::vector<std::string_view> r;
    size_t i = 0;
    while (i < t.size()) {
        size_t f = t.find('\n', i);
        if (f == std::string_view::npos) f = t.size();
        std::string_view l = t.substr(i, f - i);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        r.push_back(l);
        i = f + 1;
    }
    return r;
}

ValidacaoArquivo falha(std::string motivo) { return {false, std::move(motivo)}; }

// Every line, the last included, ends with CR LF: the 1-based number of the
// first line that does not, or 0.
size_t linhaSemCrLf(std::string_view t) {
    // "A\r\nB\n" and "A\r\nB" both return 2, "A\rB\r\n" returns 1, and "A\r\n" returns 0.
    size_t numero = 1;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\n') {
            if (i == 0 || t[i - 1] != '\r') return numero;
            ++numero;
        } else if (t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n')) {
            return numero;
        }
    }
    return t.empty() || t.back() == '\n' ? 0 : numero;
}

std::string zeros5(size_t n) {
    std::string s = std::to_string(n);
    // Numbers are zero-padded to five digits: 42 gives "00042", and longer numbers stay as they
    // are.
    return s.size() >= 5 ? s : std::string(5 - s.size(), '0') + s;
}

}  // namespace

bool NomeArquivoDeclaracaoValido(std::string_view nome) {
    const std::string n = Maiusculas(nome);
    // '#' needs a digit and '.' takes any character; every other character must match after
    // upper-casing. Characters past the pattern are not checked.
    static constexpr std::string_view molde = "##############-TRELMORA-2008-####-.....-.......";
    if (n.size() < molde.size()) return false;
    for (size_t i = 0; i < molde.size(); ++i) {
        if (molde[i] == '#' && !digito(n[i])) return false;
        if (molde[i] != '#' && molde[i] != '.' && molde[i] != n[i]) return false;
    }
    return true;
}

bool ConfereCabecalho(std::string_view linha, std::string_view oitoCaracteres, std::string_view anoExercicio) {
    // The last ten characters must be the code of everything before them, computed with the given
    // eight characters. The first twelve must read TRELMORA plus the year, compared in upper case.
    if (linha.size() <= 10) return false;
    const std::string_view conteudo = linha.substr(0, linha.size() - 10);
    if (CodigoCabecalho(conteudo, oitoCaracteres) != linha.substr(linha.size() - 10)) return false;
    return Maiusculas(linha.substr(0, 12)) == "TRELMORA" + std::string(anoExercicio);
}

bool ConfereCabecalhoPeloNome(std::string_view linha, std::string_view nomeArquivo, std::string_view anoExercicio) {
    // The name's first fourteen characters must equal the header's zero-based characters 21 to 34,
    // and its first eight are the ones used for the header's code.
    if (linha.size() < 111 || nomeArquivo.size() < 14) return false;
    return nomeArquivo.substr(0, 14) == linha.substr(21, 14) &&
           ConfereCabecalho(linha, nomeArquivo.substr(0, 8), anoExercicio);
}

ValidacaoArquivo ExaminaArquivoDeclaracao(const std::filesystem::path& caminho, std::string_view anoExercicio) {
    const std::string nome = caminho.filename().string();
    // The extension is compared in upper case, so ".dec" passes too.
    if (!NomeArquivoDeclaracaoValido(nome) || Maiusculas(caminho.extension().string()) != ".DEC")
        return falha("o nome do arquivo não é o de uma declaração gravada");
    std::error_code ec;
    const auto bytes = LeArquivoLimitado(caminho, kTamanhoMaximoDeclaracao, ec);
    if (!bytes) return falha("o arquivo " + MotivoLeitura(ec));
    const std::string texto = cp1252ParaUtf8(*bytes);
    if (const size_t n = linhaSemCrLf(texto); n != 0)
        return falha("a linha " + std::to_string(n) + " não termina com CR LF");
    const std::vector<std::string_view> ls = linhas(texto);
    if (ls.size() < 2) return falha("o arquivo não tem registros após o header");

    const std::string_view cab = ls[0];
    if (!ConfereCabecalhoPeloNome(cab, nome, anoExercicio))
        return falha("o header da declaração não confere com o nome do arquivo");
    // Zero-based characters 101 to 110 of the header hold the value the chain must match.
    const std::string_view valorCabecalho = cab.substr(101, 10);

    CadeiaIntegridade cadeia;
    std::string aposT9, antesDaUltima;
    size_t posT9 = 0;
    for (size_t i = 1; i < ls.size(); ++i) {
        const std::string_view l = ls[i];
        if (l.size() <= 10) return falha("linha " + std::to_string(i + 1) + " vazia ou incompleta");
        // Keeps the accumulated text as it stood just before the first line starting with
        // TRELMORA.
        if (aposT9.empty() && l.rfind("TRELMORA", 0) == 0) aposT9 = cadeia.TextoCodigoAcumulado;
        // The index of the first line starting with T9. Zero means none, since index 0 is the
        // header.
        if (posT9 == 0 && l.rfind("T9", 0) == 0) posT9 = i;
        // Taken before each line is checked, so after the loop it holds the value from before the
        // last line.
        antesDaUltima = cadeia.TextoCodigoAcumulado;
        // Each line's last ten characters must equal CalcHash10 of the rest, computed with the
        // chain carried over from the earlier lines.
        if (CalcHash10(l.substr(0, l.size() - 10), cadeia) != l.substr(l.size() - 10))
            return falha("o código da linha " + std::to_string(i + 1) + " não confere");
    }
    if (aposT9.empty() || aposT9 != valorCabecalho) return falha("o encadeamento das linhas não confere com o header");
    // Beyond the header's value, the trailer's line count and R9's count and running
    // value close the receipt block too.
    const std::string_view t9 = ls[posT9];
    // Zero-based characters 21 to 25 of T9 hold the count of lines up to and including it, header
    // included: T9 at index 4 must read "00005".
    if (posT9 == 0 || t9.size() < 26 || t9.substr(21, 5) != zeros5(posT9 + 1))
        return falha("o número de linhas do trailer não confere");
    const std::string_view r9 = ls.back();
    // R9 holds at 152 to 156 the number of lines between T9 and itself: T9 at index 4 with 9 lines
    // in all gives 9-4-2=3. At 157 to 166 it holds the chain value from before R9's own line.
    if (r9.rfind("R9", 0) != 0 || r9.size() < 177 || r9.substr(152, 5) != zeros5(ls.size() - posT9 - 2) ||
        r9.substr(157, 10) != antesDaUltima)
        return falha("o registro de fechamento (R9) não confere");
    return {true, {}};
}

}  // namespace velt
