/*
 * Builds the rows of the declaration view. For each settled declaration read from the database, it
 * joins the code-table names, the summed Simples due and the states kept in the panel cache. It
 * then decides whether the verification and the written file are still current by comparing the
 * stored fingerprints with the current ones. A receipt found beside a written file is read into
 * the row and, when the folder can be written, recorded in the cache so it is read only once. The
 * penalty is computed on the receipt's date, or on today's date before delivery, and the filter
 * and display texts work on a finished row.
 */
#include "painel/painel.hpp"

#include "painel/cache_painel.hpp"
#include "painel/estado_painel.hpp"
#include "painel/impressao_digital.hpp"

#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "decfile/arquivo_recibo.hpp"
#include "decfile/cabecalho.hpp"
#include "decfile/declaracoes_gravadas.hpp"
#include "decfile/destino.hpp"
#include "decfile/multa_atraso.hpp"
#include "lifecycle/lista_declaracoes.hpp"
#include "store/banco.hpp"
#include "store/programa.hpp"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <system_error>
#include <utility>

namespace velt {

namespace fs = std::filesystem;

namespace {

// Loads a code table as a map from trimmed code to trimmed name. A missing table gives an empty
// map, so every lookup fails and the row's field stays empty. A code that appears twice keeps the
// name of the last row read.
std::map<std::string, std::string> tabelaCodigos(Banco& banco, const char* tabela, const char* codigo,
                                                 const char* nome) {
    std::map<std::string, std::string> r;
    if (!banco.existeTabela(tabela)) return r;
    auto st = banco.prepara(std::string("SELECT ") + codigo + ", " + nome + " FROM " + banco.identificador(tabela));
    while (st.executeStep()) r[apara(st.getColumn(0).getString())] = apara(st.getColumn(1).getString());
    return r;
}

// The Simples due of every declaration, from both monthly forms.
std::map<std::int64_t, std::pair<Moeda, Moeda>> simplesDevido(Banco& banco) {
    // Both forms are summed for every declaration: the normal-rate form into `first`, the
    // raised-rate form into `second`. LinhasPainel then picks one of them by the declaration's
    // flag. A declaration absent from both forms is absent from the map.
    std::map<std::int64_t, std::pair<Moeda, Moeda>> r;  // (normal rates, raised rates)
    for (const bool majorados : {false, true}) {
        const auto origem = OrigemDoSimplesDevido(majorados);
        auto st = banco.prepara(std::string("SELECT In_Declaracao, ") + origem.coluna + " FROM " +
                                banco.identificador(origem.tabela));
        while (st.executeStep()) {
            // operator[] creates a zero pair on the first row of a key, so later rows of the same
            // declaration add to it.
            auto& soma = r[st.getColumn(0).getInt64()];
            (majorados ? soma.second : soma.first) += MoedaDaColuna(st.getColumn(1));
        }
    }
    return r;
}

// "ddmmyyyy" -> "yyyy-mm-dd"; empty unless eight digits of a date that is not zero.
std::string isoDeDdmmaaaa(std::string_view d) {
    // Example: "15032008" gives "2008-03-15"; seven digits, letters or "00000000" give an empty
    // string.
    const std::string_view v = Apara(d);
    if (v.size() != 8 || !SoDigitos(v) || v == "00000000") return {};
    return fmt::format("{}-{}-{}", v.substr(4, 4), v.substr(2, 2), v.substr(0, 2));
}

// Inverse of isoDeDdmmaaaa: "2008-03-15" gives "15032008". Only the length is checked, and any
// text of ten or more characters is cut at these fixed positions.
std::string ddmmaaaaDeIso(std::string_view iso) {
    if (iso.size() < 10) return {};
    return fmt::format("{}{}{}", iso.substr(8, 2), iso.substr(5, 2), iso.substr(0, 4));
}

// The receipt has the written file's name with the extension replaced: "X.abc" becomes "X.REC",
// and a name without an extension gets ".REC" appended.
fs::path arquivoRecibo(const fs::path& arquivo) {
    fs::path r = arquivo;
    return r.replace_extension(".REC");
}

// Upper case without accents, for the text filter.
std::string dobra(std::string_view texto) {
    // UTF-8 sequences of accented capitals, each mapped to one ASCII letter. Only upper-case forms
    // are listed because the text is passed through Maiusculas first.
    static const std::array<std::pair<const char*, char>, 24> acentos{{
        {"Á", 'A'}, {"À", 'A'}, {"Â", 'A'}, {"Ã", 'A'}, {"Ä", 'A'}, {"É", 'E'}, {"È", 'E'}, {"Ê", 'E'},
        {"Ë", 'E'}, {"Í", 'I'}, {"Ì", 'I'}, {"Î", 'I'}, {"Ï", 'I'}, {"Ó", 'O'}, {"Ò", 'O'}, {"Ô", 'O'},
        {"Õ", 'O'}, {"Ö", 'O'}, {"Ú", 'U'}, {"Ù", 'U'}, {"Û", 'U'}, {"Ü", 'U'}, {"Ç", 'C'}, {"Ñ", 'N'},
    }};
    std::string s = Maiusculas(texto);
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        bool trocado = false;
        // Only a byte with the high bit set can start a multibyte sequence, so ASCII bytes skip
        // the table. A high byte that matches no entry is copied alone, and the loop moves on byte
        // by byte, so unknown sequences pass through unchanged.
        if (static_cast<unsigned char>(s[i]) >= 0x80) {
            for (const auto& [de, para] : acentos) {
                const std::string_view d(de);
                // compare clamps the count at the end of the string, so a sequence cut short at
                // the end fails to match instead of reading past it.
                if (s.compare(i, d.size(), d) == 0) {
                    r += para;
                    i += d.size();
                    trocado = true;
                    break;
                }
            }
        }
        if (!trocado) r += s[i++];
    }
    return r;
}

// ISO date of a file's last change; empty when it cannot be read.
std::string dataDoArquivo(const fs::path& arquivo) {
    std::error_code ec;
    // The error_code overload turns a missing or unreadable file into an empty date instead of an
    // exception.
    const auto t = fs::last_write_time(arquivo, ec);
    if (ec) return {};
    const std::time_t s = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(t));
    std::tm tm{};
    localtime_r(&s, &tm);
    char b[32];
    // strftime returns the number of characters written, so the string takes exactly that length.
    // The 19 characters of this format fit in the buffer.
    return std::string(b, std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S", &tm));
}

// A cache made anew knows nothing of the files written before: the written
// declarations of the program's folder are recorded as found (their date,
// never proven current).
void registraArquivosEncontrados(Programa& p, CachePainel& cache) {
    const auto gravadas = ListaDeclaracoesGravadas(p.CaminhoPrograma / kPastaDeclaracoesGravadas, p.AnoExercicio);
    if (gravadas.empty()) return;
    // A written file is matched to a declaration by these four values, not by its key. If two
    // declarations share all four values, the one read last wins.
    std::map<std::string, std::int64_t> chaves;  // CNPJ, rectifying, situation, event
    auto st = p.banco->prepara(p.banco->FonteDeclaracoesLiquidadas().sql);
    const auto r = Registros::de(st);
    auto chave = [](const std::string& cnpj, const std::string& ret, const std::string& sit, int evento) {
        return fmt::format("{}|{}|{}|{}", apara(cnpj), apara(ret), apara(sit), evento);
    };
    for (std::size_t i = 0; i < r.tamanho(); ++i)
        chaves[chave(r.texto(i, "Nu_CNPJ"), r.texto(i, "In_Retificadora"), r.texto(i, "In_SituacaoDeclaracao"),
                     std::atoi(apara(r.texto(i, "In_Evento")).c_str()))] = inteiroDe(r.campo(i, "In_Declaracao"));
    // Written files that match no settled declaration are skipped.
    for (const auto& g : gravadas)
        if (auto it = chaves.find(chave(g.cnpj, g.retificadora, g.situacao, g.evento)); it != chaves.end())
            cache.encontrada(it->second, dataDoArquivo(g.caminho), g.caminho.string());
}

}  // namespace

std::vector<LinhaPainel> LinhasPainel(Programa& p, const std::string& hoje) {
    // from the first look on, the operations of this run keep the view current
    LigaPainel(p);
    Banco& banco = *p.banco;
    // `hoje` and the system date are both ddmmyyyy, the form CalculaMultaAtraso receives below.
    const std::string dataHoje = hoje.empty() ? Agora("%d%m%Y") : hoje;
    const auto enquadramentos = tabelaCodigos(banco, "CB_ENQUADRAMENTO", "In_Enquadramento", "No_Enquadramento");
    const auto criterios = tabelaCodigos(banco, "CB_CRITERIO_RECEITA", "In_Criterio_Receita", "No_Criterio_Receita");
    const auto devidos = simplesDevido(banco);
    const auto impressoes = ImpressoesDigitais(banco);
    std::map<std::int64_t, EstadoGuardado> estados;
    // The cache is first opened for writing. When it was just created, the files already written
    // in the folder are recorded before the states are read.
    try {
        CachePainel cache(p.CaminhoPrograma, true);
        if (cache.novo()) registraArquivosEncontrados(p, cache);
        estados = cache.le();
    } catch (const SQLite::Exception&) {
        // a folder that cannot be written: the states as they are, if any
        estados = CachePainel(p.CaminhoPrograma, false).le();
    }
    // receipts found since the cache was written, recorded when the folder can be written
    std::vector<std::pair<std::int64_t, ArquivoRecibo>> recibosNovos;

    // Rows follow the order of the settled-declarations query, one per record.
    std::vector<LinhaPainel> linhas;
    const auto fonte = banco.FonteDeclaracoesLiquidadas();
    auto st = banco.prepara(fonte.sql);
    const auto r = Registros::de(st);
    linhas.reserve(r.tamanho());
    for (std::size_t i = 0; i < r.tamanho(); ++i) {
        LinhaPainel l;
        l.declaracao = inteiroDe(r.campo(i, "In_Declaracao"));
        l.cnpjDigitos = apara(r.texto(i, "Nu_CNPJ"));
        l.cnpj = FormataColunaLista(p, 0, l.cnpjDigitos);
        l.nome = apara(r.texto(i, "No_Nome_Empresarial"));
        l.tipo = FormataColunaLista(p, 2, r.texto(i, "In_Retificadora"));
        // Only "0" is the normal situation; any other value, a blank one included, marks the row
        // as special.
        l.especial = apara(r.texto(i, "In_SituacaoDeclaracao")) != "0";
        l.ano = FormataColunaLista(p, 3, r.texto(i, "In_SituacaoDeclaracao"));
        l.situacao = FormataColunaLista(p, 4, r.texto(i, "In_Evento"));
        l.dataEvento = isoDeDdmmaaaa(r.texto(i, "Da_Evento"));
        if (auto it = enquadramentos.find(apara(r.texto(i, "In_Enquadramento"))); it != enquadramentos.end())
            l.enquadramento = it->second;
        if (auto it = criterios.find(apara(r.texto(i, "In_CriterioReceita"))); it != criterios.end())
            l.criterio = it->second;
        // As with the situation, any value other than "0" selects the raised-rate sum.
        const bool majorados = apara(r.texto(i, "In_PercentuaisMajorados")) != "0";
        if (auto it = devidos.find(l.declaracao); it != devidos.end())
            l.simplesDevido = majorados ? it->second.second : it->second.first;

        const auto impressao = impressoes.find(l.declaracao);
        // A declaration without a current fingerprint compares as 0 against the stored
        // fingerprints.
        const std::int64_t atual = impressao == impressoes.end() ? 0 : impressao->second;
        if (auto it = estados.find(l.declaracao); it != estados.end()) {
            const EstadoGuardado& e = it->second;
            // A stored state without a verification fingerprint leaves the row NaoVerificada, with
            // zero errors and warnings.
            if (e.impressaoVerificacao) {
                l.verificacao = *e.impressaoVerificacao == atual ? SituacaoVerificacao::Atual
                                                                  : SituacaoVerificacao::Desatualizada;
                l.erros = e.erros;
                l.avisos = e.avisos;
                l.dataVerificacao = e.dataVerificacao;
            }
            if (!e.dataGravacao.empty()) {
                l.dataGravacao = e.dataGravacao;
                l.arquivo = e.arquivo;
                // The writing counts as out of date when no writing fingerprint was stored or when
                // it differs from the current one.
                l.gravacaoDesatualizada = !e.impressaoGravacao || *e.impressaoGravacao != atual;
            }
            l.recibo = e.recibo;
            l.dataEntrega = e.dataEntrega;
            l.dataCopia = e.dataCopia;
            l.arquivoCopia = e.arquivoCopia;
        }
        // the transmission leaves the receipt beside the file; it is read once
        if (!l.arquivo.empty() && l.recibo.empty()) {
            std::error_code ec;
            const fs::path rec = arquivoRecibo(l.arquivo);
            if (fs::exists(rec, ec))
                if (auto a = LeArquivoRecibo(rec); a && a->cnpj == l.cnpjDigitos) {
                    l.recibo = a->numeroRecibo;
                    l.dataEntrega = isoDeDdmmaaaa(a->dataEntrega);
                    recibosNovos.emplace_back(l.declaracao, *a);
                }
        }
        // Before delivery the penalty is estimated for today. After delivery it is computed on the
        // receipt's date, converted back from ISO to ddmmyyyy.
        const std::string entrega = l.recibo.empty() ? dataHoje : ddmmaaaaDeIso(l.dataEntrega);
        // No value means on time, and `multa` stays empty.
        if (auto m = CalculaMultaAtraso(kPrazoEntregaDeclaracao, entrega, l.simplesDevido)) {
            l.multa = m->valorPagamento;
            l.multaEstimada = l.recibo.empty();
        }
        linhas.push_back(std::move(l));
    }
    // New receipts are written in a second open of the cache, after every row is built. If the
    // write fails, the rows still show the receipts read from the files.
    if (!recibosNovos.empty()) {
        try {
            CachePainel escrita(p.CaminhoPrograma, true);
            for (const auto& [d, a] : recibosNovos) escrita.recibo(d, a.numeroRecibo, isoDeDdmmaaaa(a.dataEntrega));
        } catch (const SQLite::Exception&) {
            // a read-only folder: the receipt is read again next time
        }
    }
    return linhas;
}

// ComErros keeps rows with errors or without a current verification. NaoGravadas keeps rows never
// written or written before the data changed. SemRecibo keeps rows without a receipt. The text
// test applies after the state test.
bool PassaFiltro(const LinhaPainel& l, FiltroEstado estado, std::string_view texto) {
    switch (estado) {
        case FiltroEstado::Todas: break;
        case FiltroEstado::ComErros:
            if (!l.comErros()) return false;
            break;
        case FiltroEstado::NaoGravadas:
            if (l.gravada()) return false;
            break;
        case FiltroEstado::SemRecibo:
            if (l.comRecibo()) return false;
            break;
    }
    // Both the text and each field are folded the same way, so "são" matches "SAO PAULO". A text
    // that is blank after trimming passes every row.
    const std::string procura = dobra(Apara(texto));
    if (procura.empty()) return true;
    for (const std::string& campo : {l.cnpj, l.cnpjDigitos, l.nome, l.tipo, l.situacao, l.arquivo.filename().string(),
                                     l.recibo})
        if (dobra(campo).find(procura) != std::string::npos) return true;
    return false;
}

std::string TextoVerificacao(const LinhaPainel& l) {
    switch (l.verificacao) {
        case SituacaoVerificacao::NaoVerificada: return "Não verificada";
        case SituacaoVerificacao::Desatualizada: return "Desatualizada";
        case SituacaoVerificacao::Atual: break;
    }
    // Example: 2 errors and 1 warning give "2 erros, 1 aviso"; 1 and 0 give "1 erro, 0 avisos"; 0
    // and 0 give "Sem pendências".
    if (l.erros == 0 && l.avisos == 0) return "Sem pendências";
    return fmt::format("{} {}, {} {}", l.erros, l.erros == 1 ? "erro" : "erros", l.avisos,
                       l.avisos == 1 ? "aviso" : "avisos");
}

// "2008-03-15T10:20:00" gives "15/03/2008". Text shorter than ten characters gives an empty
// string.
std::string DataIsoParaTela(std::string_view iso) {
    if (iso.size() < 10) return {};
    return fmt::format("{}/{}/{}", iso.substr(8, 2), iso.substr(5, 2), iso.substr(0, 4));
}

// The mask groups thousands and keeps two decimals, giving the "1.234,56" form the view shows.
std::string TextoMoeda(Moeda valor) { return Formata(valor, "###,###,###,##0.#0"); }

}  // namespace velt
