/*
 * Runs one delivery of a declaration file. EntregaDeclaracao first checks that the file exists and
 * passes ExaminaArquivoDeclaracao, then reads the header fields and the TRELMORA and RECREP lines
 * into a Declaracao. Everything else happens under the record's lock. A delivery already recorded
 * for this same file but left without its receipt gets that receipt rewritten. A second original
 * for a CNPJ and year is refused. Otherwise montaRecibo builds the receipt and any late-delivery
 * penalty, the delivery is recorded, and the .REC file is written.
 */
#include "entrega.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "base/cp1252.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "decfile/arquivo_declaracao.hpp"
#include "decfile/arquivo_recibo.hpp"
#include "base/transicoes.hpp"
#include "decfile/multa_atraso.hpp"
#include "registro_entregas.hpp"

namespace velt::transvia {

namespace fs = std::filesystem;

namespace {

// Year handed to ExaminaArquivoDeclaracao with every file examined.
constexpr const char* kAnoExercicio = "2008";

// Characters [inicio, inicio + largura) counted from 1.
std::string trecho(const std::string& linha, std::size_t inicio, std::size_t largura) {
    // Positions count characters, not bytes, so the line is decoded first: position 22 with width
    // 14 becomes u.substr(21, 14). A start past the end gives an empty string, and substr clips a
    // width that runs past it.
    const std::u32string u = decodificaUtf8(linha);
    if (inicio - 1 >= u.size()) return {};
    return codificaUtf8(u.substr(inicio - 1, largura));
}

std::vector<std::string> linhasDoArquivo(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> r;
    for (std::string l; std::getline(in, l);) {
        // The file is read in binary, so a trailing '\r' reaches here and is dropped by hand; each
        // line is then converted from Windows-1252.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(cp1252ParaUtf8(l));
    }
    return r;
}

std::string doisDigitos(int n) {
    char t[8];
    std::snprintf(t, sizeof t, "%02d", n);
    return t;
}

// ddmmyyyy and hhmmss: 5 March 2009 at 9:07:03 gives "05032009" and "090703".
std::string dataDe(const MomentoEntrega& m) { return doisDigitos(m.dia) + doisDigitos(m.mes) + std::to_string(m.ano); }
std::string horaDe(const MomentoEntrega& m) { return doisDigitos(m.hora) + doisDigitos(m.minuto) + doisDigitos(m.segundo); }

// The first line after the header that begins with `inicio`.
const std::string* linhaQueComeca(const std::vector<std::string>& linhas, std::string_view inicio) {
    for (std::size_t i = 1; i < linhas.size(); ++i)
        if (linhas[i].rfind(inicio, 0) == 0) return &linhas[i];
    return nullptr;
}

// Place, auditor and unit of the notice issued by the reception service.
void completaNotificacao(DadosMulta& m, const std::string& linhaRec, const MomentoEntrega& momento) {
    // Fixed values for an electronic notice; only the delivery date and the municipality code
    // vary. The municipality code is taken from positions 391 to 394 of the TRELMORA line,
    // trimmed.
    m.matriculaAuditor = "00000000";
    m.local = "KVB - RECEPÇÃO DE DECLARAÇÕES VIA INTERNET";
    m.nomeAuditor = "NOTIFICAÇÃO EMITIDA ELETRONICAMENTE";
    m.cargoAuditor = "AUDITOR-FISCAL DA KVB";
    m.outraData = dataDe(momento);
    m.codigoUnidade = "0000000";
    m.codigoMunicipio = std::string(Apara(trecho(linhaRec, 391, 4)));
}

// What the reception reads from the declaration file.
struct Declaracao {
    std::vector<std::string> linhas;
    std::string cnpj, ano, codigo;
    char retificadora = '0';
    // Both point into `linhas` of this same object, so a copy of a Declaracao would keep them
    // pointing into the source's lines; it is built in place and passed by reference.
    const std::string* rec = nullptr;
    const std::string* recrep = nullptr;
};

// The receipt of a delivery at `momento`. The penalty is for the late delivery
// of the declaration: a rectifying one whose original is recorded carries none
// of its own (the original's delivery decided it).
ArquivoRecibo montaRecibo(const Declaracao& d, const std::vector<Entrega>& entregas, const MomentoEntrega& momento,
                          bool certificado) {
    ArquivoRecibo r;
    r.cnpj = d.cnpj;
    r.dataEntrega = dataDe(momento);
    r.horaEntrega = horaDe(momento);
    r.codigoDeclaracao = d.codigo;
    // Derived from the CNPJ, the declaration code and the moment, so rebuilding at a recorded
    // moment gives the same number; entregaSemRecibo depends on this.
    r.numeroRecibo = NumeroReciboAutentico(d.cnpj, d.codigo, momento);
    // A signed delivery is receipt type '2' with fixed version codes. Its holder is the CPF at
    // RECREP positions 157 to 167 when it is all digits, else the CNPJ. d.recrep and d.rec must be
    // non-null, as EntregaDeclaracao checks.
    if (certificado) {
        r.tipo = '2';
        r.codigoVersao = "08";
        r.codigoVersao2 = "999";
        const std::string cpf(Apara(trecho(*d.recrep, 157, 11)));
        r.certificado = SoDigitos(cpf) ? cpf : d.cnpj;
    }
    // A penalty is computed for an original, and for a rectifying declaration whose original is
    // not in the record.
    const bool originalRegistrada = d.retificadora == '1' && OriginalEntre(entregas, d.cnpj, d.ano);
    if (!originalRegistrada)
        r.multa = CalculaMultaAtraso(kPrazoEntregaDeclaracao, r.dataEntrega, SimplesDevidoDasLinhas(d.linhas));
    if (r.multa) completaNotificacao(*r.multa, *d.rec, momento);
    return r;
}

// The last recorded delivery of this very file (its receipt number is the one of
// its code at the recorded moment) when the receipt beside it does not carry
// that number: a delivery interrupted after it was recorded.
std::optional<Entrega> entregaSemRecibo(const Declaracao& d, const std::vector<Entrega>& entregas,
                                        const fs::path& recibo) {
    // Runs newest first. Entries whose stored number differs from the one recomputed with this
    // file's code belong to another file and are skipped. The first that matches decides: if the
    // receipt on disk carries its number there is nothing to do; if the receipt is missing,
    // unreadable or carries another number, the entry is returned.
    for (auto it = entregas.rbegin(); it != entregas.rend(); ++it) {
        if (it->cnpj != d.cnpj || it->ano != d.ano || it->retificadora != d.retificadora) continue;
        if (NumeroReciboAutentico(d.cnpj, d.codigo, MomentoDe(it->data, it->hora)) != it->recibo) continue;
        const auto lido = LeArquivoRecibo(recibo);
        if (lido && lido->numeroRecibo == it->recibo) return std::nullopt;
        return *it;
    }
    return std::nullopt;
}

std::string textoRecibo(const ArquivoRecibo& r, const fs::path& recibo) {
    return "Número do recibo: " + FormataTexto(r.numeroRecibo, "@@.@@.@@.@@.@@") +
           ".\nO recibo de entrega foi gravado em " + recibo.string() + ".";
}

std::string textoMulta(const ArquivoRecibo& r) {
    // Empty without a penalty, so callers can always append it; 1 gives "mês", any other count
    // "meses".
    if (!r.multa) return {};
    return "\nA declaração foi entregue fora do prazo (" + std::to_string(r.multa->mesesAtraso) +
           (r.multa->mesesAtraso == 1 ? " mês" : " meses") +
           " de atraso): foi emitida a Notificação de Lançamento da multa, impressa com o recibo.";
}

std::string naoTransmitida(const std::string& motivo) { return "A declaração não foi transmitida: " + motivo + "."; }

}  // namespace

MomentoEntrega MomentoDaEntrega() {
    // Only a 14-character value is tried: "05032009090703" is 5 March 2009, 09:07:03. A result
    // with year 0 is treated as unparsed, and the local clock is used.
    if (const char* e = std::getenv("TRANSVIA_DATA_ENTREGA"); e && std::string_view(e).size() == 14) {
        const std::string_view t(e);
        const MomentoEntrega m = MomentoDe(t.substr(0, 8), t.substr(8, 6));
        if (m.ano != 0) return m;
    }
    const std::time_t agora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&agora, &tm);
    return MomentoEntrega{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

RespostaEntrega EntregaDeclaracao(const fs::path& arquivo, const OpcoesEntrega& o) {
    std::error_code ec;
    if (!fs::is_regular_file(arquivo, ec))
        return {Resultado::ArquivoAusente, naoTransmitida("o arquivo " + arquivo.string() + " não foi encontrado")};
    const ValidacaoArquivo v = ExaminaArquivoDeclaracao(arquivo, kAnoExercicio);
    if (!v.valido)
        return {Resultado::ArquivoDanificado,
                naoTransmitida("o arquivo está danificado ou não é uma declaração gravada pelo VELT 2008 (" + v.motivo +
                               ")")};

    Declaracao d;
    d.linhas = linhasDoArquivo(arquivo);
    const std::string& cabecalho = d.linhas.front();
    // Header positions: year 13 to 16, flag 21, CNPJ 22 to 35, code 102 to 111. Any flag other
    // than "1" counts as original.
    d.cnpj = trecho(cabecalho, 22, 14);
    d.ano = trecho(cabecalho, 13, 4);
    d.retificadora = trecho(cabecalho, 21, 1) == "1" ? '1' : '0';
    d.codigo = trecho(cabecalho, 102, 10);
    d.rec = linhaQueComeca(d.linhas, "TRELMORA");
    d.recrep = linhaQueComeca(d.linhas, "RECREP");
    if (!d.rec || !d.recrep) return {Resultado::ArquivoDanificado, naoTransmitida("faltam as linhas do recibo")};

    fs::path recibo = arquivo;
    // The receipt sits beside the declaration with its extension swapped: "decl.txt" becomes
    // "decl.REC"; a name without an extension gets ".REC" appended.
    recibo.replace_extension(".REC");
    try {
        // One transmission at a time: the check of the original, the record and
        // the receipt are one step for every other transmission.
        const RegistroEntregas registro(o.pastaDados);
        // The non-copyable lock is returned by value through guaranteed elision. It lives until
        // the try block ends, so every read, check and write below is done while holding it.
        const TravaRegistro trava = registro.trava();
        std::vector<Entrega> entregas = registro.le();

        // Checked before the refusal of a second original, so re-sending a recorded original whose
        // receipt was lost writes its receipt. The recorded moment and certificate flag reproduce
        // the same number, and the record is not rewritten.
        if (const auto anterior = entregaSemRecibo(d, entregas, recibo)) {
            const ArquivoRecibo r =
                montaRecibo(d, entregas, MomentoDe(anterior->data, anterior->hora), anterior->certificado);
            GravaArquivoRecibo(recibo, r, ec);
            if (ec)
                return {Resultado::FalhaGravacao,
                        naoTransmitida("o recibo de entrega não pôde ser gravado em " + recibo.parent_path().string() +
                                       " (" + DescreveErroArquivo(ec) + ")")};
            return {Resultado::Transmitida, "A declaração já havia sido recebida em " + DataParaTela(r.dataEntrega) +
                                                " às " + FormataTexto(r.horaEntrega, "@@:@@:@@") +
                                                ", mas o seu recibo não foi gravado; ele foi gravado agora.\n" +
                                                textoRecibo(r, recibo) + textoMulta(r)};
        }
        // Only an original is refused; code 49 lets the caller offer to write a rectifying
        // declaration.
        if (d.retificadora == '0') {
            if (auto anterior = OriginalEntre(entregas, d.cnpj, d.ano))
                return {Resultado::OriginalJaEntregue,
                        "Já foi entregue declaração original para o CNPJ " + FormataTexto(d.cnpj, "@@.@@@.@@@/@@@@-@@") +
                            " em " + DataParaTela(anterior->data) + ", recibo " +
                            FormataTexto(anterior->recibo, "@@.@@.@@.@@.@@") +
                            ". Uma nova entrega deve ser feita com declaração retificadora.\n"
                            "Deseja gravar uma declaração retificadora?"};
        }

        // The new entry repeats the receipt's date, time and number, so a later entregaSemRecibo
        // can recompute and match them.
        const ArquivoRecibo r = montaRecibo(d, entregas, o.momento, o.certificado);
        entregas.push_back(
            Entrega{d.cnpj, d.ano, d.retificadora, r.dataEntrega, r.horaEntrega, r.numeroRecibo, o.certificado});
        // Recorded first: a delivery cut short after this point is completed by
        // the next transmission of the same file, with the same receipt.
        registro.grava(entregas);
        PassaTransicao("entrega registrada");
        GravaArquivoRecibo(recibo, r, ec);
        if (ec) {
            const std::string motivo = "o recibo de entrega não pôde ser gravado em " + recibo.parent_path().string() +
                                       " (" + DescreveErroArquivo(ec) + ")";
            // The entry is removed so the same file can be sent again as a fresh delivery.
            entregas.pop_back();
            try {
                registro.grava(entregas);
            } catch (const ErroRegistro&) {
                // The delivery stays recorded; transmitting the file again writes its receipt.
            }
            return {Resultado::FalhaGravacao, naoTransmitida(motivo)};
        }
        return {Resultado::Transmitida, "Declaração transmitida com sucesso em " + DataParaTela(r.dataEntrega) +
                                            " às " + FormataTexto(r.horaEntrega, "@@:@@:@@") + ".\n" +
                                            textoRecibo(r, recibo) + textoMulta(r)};
    } catch (const ErroRegistro& e) {
        // A lock timeout, an unopenable lock file or a failed record write arrive here with the
        // message already in the user's words.
        return {Resultado::FalhaGravacao, naoTransmitida(e.what())};
    }
}

}  // namespace velt::transvia
