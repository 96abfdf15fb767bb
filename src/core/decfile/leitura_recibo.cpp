/*
 * Checks the folder of a written declaration before its receipt is printed, and returns either the
 * data read back or the message that explains the refusal. ConfereRecibo lists the folder,
 * requires one .DEC file with at most one matching .REC beside it, and checks the header against
 * the file name and year. It then passes the lines to leBlocoRecibo, which checks the
 * ten-character chained code of every line and the sizes and kinds of the REC, REC000, REC001 to
 * REC012, RECREP and R9 lines. When a receipt file exists, it is parsed and its number
 * authenticated with VA5. LerRecibo wraps ConfereRecibo and shows any AvisoRecibo.
 */
#include "decfile/leitura_recibo.hpp"

#include "base/cp1252.hpp"
#include "base/formato_br.hpp"
#include "base/integridade.hpp"
#include "base/leitura_arquivo.hpp"
#include "base/texto.hpp"
#include "base/validacao.hpp"
#include "decfile/arquivo_declaracao.hpp"
#include "decfile/autenticacao_recibo.hpp"
#include "decfile/destino.hpp"
#include "decfile/layout_recibo.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/mensagens.hpp"
#include "store/programa.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace velt {

namespace {

// Lengths of each receipt line without its 10-character code. REC000 is "REC000" plus ten 15-wide
// amounts plus two 4-wide counts: 6 + 150 + 8 = 164. A month line is 6 + 5 × 15 = 81.
constexpr std::size_t kTamanhoREC = 587, kTamanhoREC000 = 164, kTamanhoMes = 81, kTamanhoRECREP = 311,
                      kTamanhoR9 = 167;

// A warning taken from the message table, with error buttons and no title of its own.
AvisoRecibo mensagem(const char* codigo) { return {codigo, {}, Botoes::OkErro, {}}; }
AvisoRecibo arquivoInvalido() { return mensagem(msg::ArquivoDeclaracaoInvalido); }
// The fixed damaged-receipt text, shown with informative buttons under the print title.
AvisoRecibo reciboDanificado() { return {{}, kReciboDanificado, Botoes::OkInformacao, kTituloImprimirRecibo}; }

// Upper-cased and dot included, so "x.rec" compares equal to ".REC".
std::string extensao(const std::string& nome) { return Maiusculas(fs::path(nome).extension().string()); }
std::string semExtensao(const std::string& nome) { return fs::path(nome).stem().string(); }

// The folder as written by the user, without a trailing separator.
fs::path semBarraFinal(fs::path p) {
    // After normalising, "/a/b/" has an empty filename, so its parent "/a/b" is taken. A root path
    // such as "/" is kept as it is.
    p = p.lexically_normal();
    if (p.filename().empty() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

// Reads at most kTamanhoMaximoDeclaracao bytes. `lido` is false when the read gave no bytes, and
// the result is then empty. A trailing CR is dropped, so CRLF and LF files split alike. Each line
// is converted from CP1252 to UTF-8.
std::vector<std::string> linhasDoArquivo(const fs::path& caminho, bool& lido) {
    std::error_code ec;
    const auto bytes = LeArquivoLimitado(caminho, kTamanhoMaximoDeclaracao, ec);
    lido = bytes.has_value();
    std::istringstream in(bytes ? *bytes : std::string());
    std::vector<std::string> r;
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(cp1252ParaUtf8(l));
    }
    return r;
}

// Characters [inicio, inicio + n) of a UTF-8 text, counted from 0.
std::string trecho(const std::u32string& u, std::size_t inicio, std::size_t n) {
    // A start past the end gives "", so short lines never make substr throw.
    return inicio < u.size() ? codificaUtf8(u.substr(inicio, n)) : std::string();
}

// An amount written by Formata_Double_Rec: "###########0.00" with a comma, 15 wide.
std::optional<Moeda> montante(const std::u32string& u, std::size_t inicio) {
    // A blank field reads as zero. An amount LeNumeroBR cannot parse gives no value, and
    // leBlocoRecibo then rejects the whole block.
    const std::string t(Apara(trecho(u, inicio, 15)));
    if (t.empty()) return Moeda{};
    return LeNumeroBR(t);
}

// The receipt block from the REC line to R9, with the chain of the whole file.
std::optional<ReciboLido> leBlocoRecibo(const std::vector<std::string>& linhas) {
    ReciboLido r;
    // The header's running value at positions 101 to 110 (0-based). The chain must equal it just
    // before the REC line.
    r.valorCabecalho = linhas[0].substr(101, 10);
    CadeiaIntegridade cadeia;
    bool achouREC = false, achouR9 = false, achouREC000 = false, achouRECREP = false;
    std::array<bool, 12> mes{};
    int contadas = 0;
    for (std::size_t i = 1; i < linhas.size(); ++i) {
        // Any line after R9 rejects the block.
        if (achouR9) return std::nullopt;  // nothing after R9
        const std::u32string u = decodificaUtf8(linhas[i]);
        // Each line must carry text before its trailing 10-character code.
        if (u.size() <= 10) return std::nullopt;
        const std::string texto = codificaUtf8(u.substr(0, u.size() - 10));
        const std::size_t tamanho = u.size() - 10;
        // The accumulated code before this line is hashed. REC compares it with the header value,
        // and R9 compares it with its stored total.
        const std::string antes = cadeia.TextoCodigoAcumulado;
        // Every line from 1 onward, including the declaration's own records before REC, advances
        // the chain. A change to any earlier line therefore breaks every later code.
        if (CalcHash10(texto, cadeia) != codificaUtf8(u.substr(u.size() - 10))) return std::nullopt;

        if (!achouREC) {
            // Before REC, no receipt line may appear. The REC line is the one starting with "TRE";
            // other records are only chained.
            if (texto.rfind("REC", 0) == 0 || texto.rfind("R9", 0) == 0) return std::nullopt;
            if (texto.rfind("TRE", 0) != 0) continue;
            // The chain up to REC must equal the header value, and REC must be exactly 587
            // characters.
            if (antes != r.valorCabecalho || tamanho != kTamanhoREC) return std::nullopt;
            r.rec = LeCamposRecibo(texto, LayoutLinhaREC());
            achouREC = true;
            ++contadas;
            continue;
        }
        // Counts REC and every later line, R9 included. REC, REC000, twelve months and RECREP make
        // 15, and R9 makes 16, so R9 must say 00015.
        ++contadas;
        if (texto.rfind("R9", 0) == 0) {
            const std::u32string t = decodificaUtf8(texto);
            // R9 is "R9", a 150-wide name, a 5-digit line count at 152 and the 10-character
            // accumulated code at 157: 167 in all.
            const std::string quantas = trecho(t, 152, 5);
            if (tamanho != kTamanhoR9 || !SoDigitos(quantas) || trecho(t, 157, 10) != antes ||
                contadas != std::stoi(quantas) + 1)
                return std::nullopt;
            achouR9 = true;
            continue;
        }
        // After REC, only R9 and REC-prefixed lines are allowed.
        if (texto.rfind("REC", 0) != 0) return std::nullopt;
        const std::u32string t = decodificaUtf8(texto);
        // RECREP is accepted once and must be 311 characters.
        if (texto.rfind("RECREP", 0) == 0) {
            if (achouRECREP || tamanho != kTamanhoRECREP) return std::nullopt;
            r.representante = LeCamposRecibo(texto, LayoutLinhaRECREP());
            achouRECREP = true;
            continue;
        }
        // The three digits after "REC" select the kind: 000 for the totals, 001 to 012 for a
        // month, anything else rejects.
        const std::string numero = texto.substr(3, 3);
        if (!SoDigitos(numero)) return std::nullopt;
        const int n = std::stoi(numero);
        if (n == 0) {
            if (achouREC000 || tamanho != kTamanhoREC000) return std::nullopt;
            // Ten amounts 15 wide from position 6, then Linha_11 and Linha_12, 4 characters each
            // at 156 and 160.
            for (std::size_t k = 0; k < 10; ++k) {
                const auto v = montante(t, 6 + 15 * k);
                if (!v) return std::nullopt;
                r.dadosSimples[k] = *v;
            }
            r.linha11 = trecho(t, 156, 4);
            r.linha12 = trecho(t, 160, 4);
            achouREC000 = true;
        } else if (n <= 12) {
            // Each month may appear once, with exactly five amounts.
            if (mes[static_cast<std::size_t>(n - 1)] || tamanho != kTamanhoMes) return std::nullopt;
            for (std::size_t k = 0; k < 5; ++k) {
                const auto v = montante(t, 6 + 15 * k);
                if (!v) return std::nullopt;
                r.meses[static_cast<std::size_t>(n - 1)][k] = *v;
            }
            mes[static_cast<std::size_t>(n - 1)] = true;
        } else {
            return std::nullopt;
        }
    }
    // The block is complete only with R9, REC000, RECREP and all twelve months. These can only be
    // reached after REC was found.
    const bool meses = std::all_of(mes.begin(), mes.end(), [](bool b) { return b; });
    if (!achouR9 || !achouREC000 || !achouRECREP || !meses) return std::nullopt;
    return r;
}

// The names in a folder, sorted: every entry, and the regular files among them.
// The temporary files of a killed write are removed and never listed.
struct ConteudoPasta {
    // `nomes` holds every entry, folders included, and `arquivos` only the regular files.
    std::vector<std::string> nomes, arquivos;
};
ConteudoPasta listaPasta(const fs::path& pasta) {
    ConteudoPasta c;
    // Leftovers are removed first. Any that cannot be removed are still skipped by
    // SobraPastaDeclaracao below.
    RemoveSobrasPastaDeclaracao(pasta);
    std::error_code ec;
    // Iteration stops silently on an error, so a folder that cannot be opened lists as empty.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::string nome = it->path().filename().string();
        if (SobraPastaDeclaracao(nome)) continue;
        std::error_code tipo;
        // An entry whose type cannot be read is not counted as a file, but it still counts among
        // the names.
        if (it->is_regular_file(tipo)) c.arquivos.push_back(nome);
        c.nomes.push_back(std::move(nome));
    }
    // Sorting makes the choices below independent of directory order: the first .DEC, and the
    // first eight-character receipt match.
    std::sort(c.nomes.begin(), c.nomes.end());
    std::sort(c.arquivos.begin(), c.arquivos.end());
    return c;
}

std::string aparado(const std::map<std::string, std::string>& m, const std::string& chave) {
    const auto it = m.find(chave);
    // An absent column gives "".
    return it == m.end() ? std::string() : std::string(Apara(it->second));
}

}  // namespace

std::string ReciboLido::campo(const std::string& coluna) const { return aparado(rec, coluna); }
std::string ReciboLido::campoRepresentante(const std::string& coluna) const {
    return aparado(representante, coluna);
}
std::string ReciboLido::numeroReciboRetificacao() const { return NumeroReciboRetificacao(valorCabecalho); }
char ReciboLido::modeloMulta() const {
    // '0' when there is no receipt file or it carries no penalty.
    return arquivoRecibo && arquivoRecibo->multa ? arquivoRecibo->multa->modelo : '0';
}

// An exact base-name match wins at once. Otherwise the first name whose base equals the
// declaration's first eight characters is taken. For "12345678901234.DEC" among ["12345678.REC",
// "12345678901234.rec"], the second is returned. A base shorter than eight characters makes `oito`
// the whole base.
std::string ReciboDaDeclaracao(const std::string& nomeDeclaracao, const std::vector<std::string>& nomes) {
    const std::string base = Maiusculas(semExtensao(nomeDeclaracao));
    const std::string oito = base.substr(0, 8);
    std::string peloOito;
    for (const std::string& n : nomes) {
        if (extensao(n) != ".REC") continue;
        const std::string b = Maiusculas(semExtensao(n));
        if (b == base) return n;
        if (b == oito && peloOito.empty()) peloOito = n;
    }
    return peloOito;
}

std::optional<fs::path> ProcuraRecibo(const fs::path& arquivoDeclaracao) {
    const fs::path pasta = arquivoDeclaracao.parent_path();
    // A declaration named without a folder is listed in ".", but the returned path stays relative,
    // without that prefix.
    const std::string recibo =
        ReciboDaDeclaracao(arquivoDeclaracao.filename().string(), listaPasta(pasta.empty() ? "." : pasta).arquivos);
    if (recibo.empty()) return std::nullopt;
    return pasta / recibo;
}

ResultadoLeituraRecibo ConfereRecibo(const fs::path& pastaDada, const std::string& anoExercicio, bool raizUnidade) {
    const fs::path pasta = semBarraFinal(pastaDada);
    const ConteudoPasta conteudo = listaPasta(pasta);
    const std::vector<std::string>& nomes = conteudo.nomes;
    // An empty folder, or one that cannot be listed, gets the fixed text with the folder path.
    if (nomes.empty())
        return AvisoRecibo{{}, pasta.string() + "/ não contém declaração.", Botoes::OkErro, kTituloImprimirRecibo};
    // Folders count among the entries, so a declaration folder holds at most the .DEC and one
    // .REC.
    if (nomes.size() > 2) return mensagem(msg::PastaDeclaracaoComOutrosArquivos);

    std::string declaracao;
    bool algumRecibo = false;
    // The first .DEC in sorted order is the declaration. A second .DEC is neither declaration nor
    // receipt, so two .DEC files fail the check below.
    for (const std::string& n : nomes) {
        if (extensao(n) == ".DEC" && declaracao.empty()) declaracao = n;
        else if (extensao(n) == ".REC") algumRecibo = true;
    }
    if (declaracao.empty() || (nomes.size() == 2 && !algumRecibo))
        return mensagem(msg::PastaDeclaracaoComOutrosArquivos);

    const std::string base = semExtensao(declaracao);
    // The file's base name must begin with 14 digits. Unless the folder is a drive root, the
    // folder's name must equal that whole base name.
    if (base.size() < 14 || !SoDigitos(std::string_view(base).substr(0, 14)) ||
        (!raizUnidade && pasta.filename().string() != base))
        return mensagem(msg::DeclaracaoGravadaNaoEncontrada);
    // Only regular files are matched, so a folder named like a receipt leaves `recibo` empty and
    // fails the next check.
    const std::string nomeRecibo = ReciboDaDeclaracao(declaracao, conteudo.arquivos);
    const std::optional<fs::path> recibo =
        nomeRecibo.empty() ? std::nullopt : std::optional<fs::path>(pasta / nomeRecibo);
    // A second entry that is not this declaration's receipt is refused.
    if (nomes.size() == 2 && !recibo)
        return AvisoRecibo{{}, pasta.string() + "/ contém arquivos e/ou pastas que não são de declaração.",
                           Botoes::OkErro, kTituloImprimirRecibo};

    bool lido = false;
    const std::vector<std::string> linhas = linhasDoArquivo(pasta / declaracao, lido);
    // The header is checked against the file name and exercise year before the receipt block is
    // parsed.
    if (!lido || linhas.size() < 2 || !ConfereCabecalhoPeloNome(linhas[0], declaracao, anoExercicio))
        return arquivoInvalido();
    std::optional<ReciboLido> r = leBlocoRecibo(linhas);
    if (!r) return arquivoInvalido();
    r->arquivoDeclaracao = pasta / declaracao;

    // Without a receipt file, the declaration's block alone is enough and arquivoRecibo stays
    // empty.
    if (recibo) {
        r->arquivoRecibo = LeArquivoRecibo(*recibo);
        if (!r->arquivoRecibo) return reciboDanificado();
        const ArquivoRecibo& a = *r->arquivoRecibo;
        const std::string cnpj = r->rec["Nu_CNPJ"];
        // The receipt number must authenticate against the REC line's CNPJ, the header value and
        // the delivery moment; any VA5 result other than 1 counts as damage.
        if (VA5(a.numeroRecibo, cnpj, r->valorCabecalho, MomentoDe(a.dataEntrega, a.horaEntrega)) != 1)
            return reciboDanificado();
    }
    return std::move(*r);
}

void MostraAvisoRecibo(Programa& p, const AvisoRecibo& aviso) {
    // A table code takes precedence; otherwise the fixed text is shown with its own buttons and
    // title.
    if (!aviso.codigo.empty()) p.mensagens->ExibeMensagem(aviso.codigo, aviso.botoes);
    else p.mensagens->interacao().mostra(aviso.texto, aviso.botoes, aviso.titulo);
}

std::optional<ReciboLido> LerRecibo(Programa& p, const fs::path& pasta, bool raizUnidade) {
    ResultadoLeituraRecibo r = ConfereRecibo(pasta, p.AnoExercicio, raizUnidade);
    // A failure is shown here, and the caller only sees an empty result.
    if (auto* aviso = std::get_if<AvisoRecibo>(&r)) {
        MostraAvisoRecibo(p, *aviso);
        return std::nullopt;
    }
    return std::move(std::get<ReciboLido>(r));
}

}  // namespace velt
