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
#include "decfile/multa_atraso.hpp"
#include "registro_entregas.hpp"

namespace velt::transvia {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAnoExercicio = "2008";

// Characters [inicio, inicio + largura) counted from 1.
std::string trecho(const std::string& linha, std::size_t inicio, std::size_t largura) {
    const std::u32string u = decodificaUtf8(linha);
    if (inicio - 1 >= u.size()) return {};
    return codificaUtf8(u.substr(inicio - 1, largura));
}

std::vector<std::string> linhasDoArquivo(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> r;
    for (std::string l; std::getline(in, l);) {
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
    m.matriculaAuditor = "00000000";
    m.local = "KVB - RECEPÇÃO DE DECLARAÇÕES VIA INTERNET";
    m.nomeAuditor = "NOTIFICAÇÃO EMITIDA ELETRONICAMENTE";
    m.cargoAuditor = "AUDITOR-FISCAL DA KVB";
    m.outraData = dataDe(momento);
    m.codigoUnidade = "0000000";
    m.codigoMunicipio = std::string(Apara(trecho(linhaRec, 391, 4)));
}

}  // namespace

MomentoEntrega MomentoDaEntrega() {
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
        return {Resultado::ArquivoAusente,
                "A declaração não foi transmitida: o arquivo " + arquivo.string() + " não foi encontrado."};
    const ValidacaoArquivo v = ExaminaArquivoDeclaracao(arquivo, kAnoExercicio);
    if (!v.valido)
        return {Resultado::ArquivoDanificado,
                "A declaração não foi transmitida: o arquivo está danificado ou não é uma declaração gravada pelo "
                "VELT 2008 (" + v.motivo + ")."};

    const std::vector<std::string> linhas = linhasDoArquivo(arquivo);
    const std::string& cabecalho = linhas.front();
    const std::string cnpj = trecho(cabecalho, 22, 14);
    const std::string ano = trecho(cabecalho, 13, 4);
    const char retificadora = trecho(cabecalho, 21, 1) == "1" ? '1' : '0';
    const std::string codigo = trecho(cabecalho, 102, 10);
    const std::string* rec = linhaQueComeca(linhas, "TRELMORA");
    const std::string* recrep = linhaQueComeca(linhas, "RECREP");
    if (!rec || !recrep)
        return {Resultado::ArquivoDanificado, "A declaração não foi transmitida: faltam as linhas do recibo."};

    const RegistroEntregas registro(o.pastaDados);
    if (retificadora == '0') {
        if (auto anterior = registro.originalEntregue(cnpj, ano))
            return {Resultado::OriginalJaEntregue,
                    "Já foi entregue declaração original para o CNPJ " + FormataTexto(cnpj, "@@.@@@.@@@/@@@@-@@") +
                        " em " + DataParaTela(anterior->data) + ", recibo " +
                        FormataTexto(anterior->recibo, "@@.@@.@@.@@.@@") +
                        ". Uma nova entrega deve ser feita com declaração retificadora.\n"
                        "Deseja gravar uma declaração retificadora?"};
    }

    ArquivoRecibo r;
    r.cnpj = cnpj;
    r.dataEntrega = dataDe(o.momento);
    r.horaEntrega = horaDe(o.momento);
    r.codigoDeclaracao = codigo;
    r.numeroRecibo = NumeroReciboAutentico(cnpj, codigo, o.momento);
    if (o.certificado) {
        r.tipo = '2';
        r.codigoVersao = "08";
        r.codigoVersao2 = "999";
        const std::string cpf(Apara(trecho(*recrep, 157, 11)));
        r.certificado = SoDigitos(cpf) ? cpf : cnpj;
    }
    r.multa = CalculaMultaAtraso(kPrazoEntregaDeclaracao, r.dataEntrega, SimplesAPagarDasLinhas(linhas));
    if (r.multa) completaNotificacao(*r.multa, *rec, o.momento);

    fs::path recibo = arquivo;
    recibo.replace_extension(".REC");
    try {
        GravaArquivoRecibo(recibo, r);
        registro.acrescenta(Entrega{cnpj, ano, retificadora, r.dataEntrega, r.horaEntrega, r.numeroRecibo});
    } catch (const std::exception& e) {
        fs::remove(recibo, ec);
        return {Resultado::FalhaGravacao, std::string("A declaração não foi transmitida: ") + e.what() + "."};
    }

    std::string m = "Declaração transmitida com sucesso em " + DataParaTela(r.dataEntrega) + " às " +
                    FormataTexto(r.horaEntrega, "@@:@@:@@") + ".\nNúmero do recibo: " +
                    FormataTexto(r.numeroRecibo, "@@.@@.@@.@@.@@") + ".\nO recibo de entrega foi gravado em " +
                    recibo.string() + ".";
    if (r.multa)
        m += "\nA declaração foi entregue fora do prazo (" + std::to_string(r.multa->mesesAtraso) +
             (r.multa->mesesAtraso == 1 ? " mês" : " meses") +
             " de atraso): foi emitida a Notificação de Lançamento da multa, impressa com o recibo.";
    return {Resultado::Transmitida, m};
}

}  // namespace velt::transvia
