/*
 * Reads an import file record by record into a new declaration, all inside one database
 * transaction. leArquivo checks the file's opening bytes and then loops. For each record
 * despachaProtegido opens a savepoint and calls despacha, which routes by the three-character type
 * to the header, R01, single-row, monthly or list readers, or skips the record with an error row.
 * LerR01 must succeed before any form is stored, because it creates the declaration row whose key
 * chaveNova the other readers write under. At the end the declaration is settled and committed or
 * the transaction is rolled back; in both cases the error rows are written afterwards.
 */
#include "import/leitura.hpp"

#include "base/transicoes.hpp"
#include "store/transacao.hpp"

#include "decfile/campos_registro.hpp"
#include "import/critica_r01.hpp"
#include "import/criticas_cruzadas.hpp"
#include "import/erros_importacao.hpp"
#include "import/estado_importacao.hpp"
#include "import/importa_campos.hpp"
#include "import/registro_txt.hpp"
#include "lifecycle/criacao.hpp"
#include "lifecycle/lista_fichas.hpp"
#include "forms/segundo_plano.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "verify/pendencias.hpp"
#include "base/cp1252.hpp"
#include "base/formato_br.hpp"
#include "base/texto.hpp"
#include "store/trata_erro.hpp"
#include "base/validacao.hpp"

#include <set>
#include <algorithm>

namespace velt {

namespace {

constexpr const char* kTitulo = " VELT 2008";
constexpr const char* kEtapa = "Importando declaração";
// Reading stops past this byte position even when the file is longer.
constexpr std::uint64_t kPosicaoMaxima = 1999999999;
// The number of attempts at one record after database errors before the run is abandoned.
constexpr int kMaximoRepeticoes = 20;

void mensagem(EstadoImportacao& e, const char* codigo, int botoes = Botoes::OkErro,
              const std::vector<std::string>& args = {}) {
    // The busy state is cleared before every modal message so the user can answer it.
    e.ui.ocupado(false);
    e.p.mensagens->ExibeMensagem(codigo, botoes, {}, args);
}


std::string utf8(const std::string& t) { return cp1252ParaUtf8(t); }

// Parameter 1 of message 900010: the declaration that would be replaced.
std::string descreveDeclaracao(Programa& p, const Registros& r) {
    // The year shown is AnoExercicio when the situation is "1" and AnoCalendario otherwise.
    const std::string situacao = r.texto(0, "In_SituacaoDeclaracao");
    return "Nome Empresarial: \n" + std::string(Apara(r.texto(0, "No_Nome_Empresarial"))) + "\nCNPJ: " +
           FormataTexto(Apara(r.texto(0, "Nu_CNPJ")), "@@.@@@.@@@/@@@@-@@") + "\nAno-calendário: " +
           (situacao == "1" ? p.AnoExercicio : p.AnoCalendario) + "\nTipo: " +
           (r.texto(0, "In_Retificadora") == "1" ? "Retificadora" : "Original");
}

const std::string& nomeCodigo(EstadoImportacao& e, bool pais, const std::string& codigo) {
    // The prefix keeps a country and an asset type that share a code apart in the one per-run
    // cache.
    const std::string chave = (pais ? "P|" : "B|") + codigo;
    auto it = e.nomesCodigos.find(chave);
    if (it != e.nomesCodigos.end()) return it->second;
    Banco& b = *e.p.banco;
    return e.nomesCodigos.emplace(chave, pais ? b.NomePais(codigo) : b.NomeTipoBem(codigo)).first->second;
}

// Forms stored as one row per declaration.
void LerFichaUnica(EstadoImportacao& e) {
    // Without a declaration, because R01 was not accepted, the record is consumed through LerDummy
    // and nothing is stored.
    if (e.chaveNova == 0) {
        LerDummy(e);
        return;
    }
    const std::string reg = Obtem_Registro_TXT(e);
    if (reg.empty()) return;
    const std::string ficha = e.fichaAtual;
    LinhaTabela l;
    // The single row is loaded by table and declaration key; when it cannot be loaded, the form is
    // reported as outside the profile.
    if (!e.tabelas.carrega(l, e.layout->front().noTabela, e.chaveNova)) {
        ErroRegistro(e, 1, msg::RegistroForaDoPerfil);
        return;
    }
    Importa_Registro(e, ficha, reg, l, 1);
    // A row refused by a field or by a cross check is not written, and the errors already recorded
    // for it stay.
    if (!e.registroValido || !Criticas_Cruzadas(e, ficha, l)) return;
    // Only form 02 carries the company name, which goes into the profile before the profile is
    // shown again.
    if (ficha == "02") e.perfil.No_Nome_Empresarial = l.texto("No_Nome_Empresarial");
    e.tabelas.grava(l);
    GravaChaveTXT(e);
    if (ficha == "02") {
        e.atualizaPic(e.perfil);
        e.ui.processaEventos();
    }
}

// Continua reads on, Trailer ends reading normally, and Encerra ends the run with a rollback.
enum class Passo { Continua, Trailer, Encerra };

Passo despacha(EstadoImportacao& e) {
    const std::string t = e.tipoAtual;
    if (t == "TRE") {
        // A second header is skipped and reported; a first header that fails ends the run.
        if (e.lidoHeader) {
            LerDummy(e);
            GravaErroImportacao(e, e.ContaRegistro, kRotuloHeader, 1, msg::RegistroDuplicado);
        } else if (!LerHeader(e)) {
            return Passo::Encerra;
        }
    } else if (t == "R01") {
        if (e.lidoR01) {
            LerDummy(e);
            // fichaAtual is set to "01" so that the duplicate's error row names form 01.
            e.fichaAtual = "01";
            GravaErroImportacao(e, e.ContaRegistro, t, 1, msg::RegistroDuplicado);
        } else if (LerR01(e)) {
            e.lidoR01 = true;
            // The list counters are reset only when an R01 is accepted; they key on the type's
            // last two characters.
            e.contadores = {{"05", 0}, {"06", 0}, {"08", 0}, {"09", 0}};
        } else {
            mensagem(e, msg::ImportacaoNaoConcluida);
            return Passo::Encerra;
        }
    } else if (t == "R02") {
        LerR02(e);
    } else if (t == "R03") {
        LerR03(e);
    } else if (t == "R07") {
        LerR07(e);
    } else if (t == "R04" || t == "R10") {
        LerRegistroMensal(e, Obtem_IndFicha(e, t));
    } else if (t == "R05" || t == "R06" || t == "R08" || t == "R09") {
        const int indice = Obtem_IndFicha(e, t);
        // A type such as "R05" counts under "05". Rows beyond kMaximoLinhasLista in one list are
        // skipped with no error row.
        if (e.contadores[t.substr(1, 2)] < kMaximoLinhasLista)
            LerRegistroMultiplo(e, indice);
        else
            LerDummy(e);
    } else if (t == "R80" || t == "R88") {
        LerDummy(e);
    } else if (t == "T9 ") {
        return Passo::Trailer;
    } else {
        LerDummy(e);
        e.fichaAtual.clear();
        GravaErroImportacao(e, e.ContaRegistro, t, 1, msg::TipoRegistroDesconhecido);
    }
    return Passo::Continua;
}

// One record under the error trap: a failed database statement is undone with
// the whole record, and the record is read again when the user asks to retry.
// Other exceptions (a question nobody can answer) leave the run, rolled back.
Passo despachaProtegido(EstadoImportacao& e) {
    // Each attempt restores the position, the record count and the error list to where the record
    // began, so a retried record is read and reported once.
    for (int tentativa = 1;; ++tentativa) {
        const auto posicao = e.posicao;
        const int conta = e.ContaRegistro;
        const size_t erros = e.erros.size();
        // The savepoint is opened anew for each attempt and confirmed only when despacha returns
        // normally.
        std::optional<PontoSalvamento> ponto(std::in_place, e.pontoRegistro);
        try {
            const Passo r = despacha(e);
            ponto->confirma();
            return r;
        } catch (const SQLite::Exception& ex) {
            ponto.reset();  // the record's writes undone
            e.posicao = posicao;
            e.ContaRegistro = conta;
            e.erros.resize(erros);
            const int numero = NumeroErro(ex);
            e.ui.ocupado(false);
            const int resposta = TrataErro(*e.p.mensagens, ContextoErro{"(LerDisquete)", "Importar Declaração", {}},
                                           numero, ex.what());
            // A retry is allowed only while tentativa is below kMaximoRepeticoes, so after the
            // 20th failure the run is abandoned even if the user asks again.
            if (repeteAposErro(resposta) && tentativa < kMaximoRepeticoes) continue;
            // Answers other than Cancelar, Nao and Ok also show the raw database text and error
            // number.
            if (resposta != Resposta::Cancelar && resposta != Resposta::Nao && resposta != Resposta::Ok)
                e.ui.mostra(std::string(ex.what()) + " - " + std::to_string(numero), Botoes::OkErro, kTitulo);
            e.abandonada = true;
            return Passo::Encerra;
        }
    }
}


// Settles the new declaration, deleting the one it replaces, and recomputes it.
void ConcluiDeclaracao(EstadoImportacao& e) {
    Banco& b = *e.p.banco;
    // When a declaration is replaced, the new row is marked In_Operacao 2 before the old one is
    // deleted, and a transition is passed after each step.
    if (e.chaveSubstituida != 0) {
        b.executa("UPDATE DECLARACAO SET In_Operacao = 2 WHERE In_Declaracao = ?", e.chaveNova);
        PassaTransicao("importacao operacao 2");
        b.ExcluiDeclaracao(e.chaveSubstituida);
        PassaTransicao("importacao substituida excluida");
    }
    // Clears the values that LerR01's insert set: In_Operacao 1, and In_Decla_Excluida holding the
    // replaced key.
    b.executa("UPDATE DECLARACAO SET In_Operacao = 0, In_Decla_Excluida = 0 WHERE In_Declaracao = ?", e.chaveNova);
    PassaTransicao("importacao liquidada");
    // The profile is reloaded after the updates so that the recalculation works on the settled
    // row.
    CarregaPerfil(e.perfil, b, e.chaveNova);
    // the file's values of the lines the person may type over are kept: the
    // import must not turn a typed-over rate back into the computed one
    RecalculaDeclaracao(e.p, e.perfil, true, true);
}

}  // namespace

bool LerHeader(EstadoImportacao& e) {
    const RegistroLido r = LeRegistro(e);
    // The header must have a remainder of exactly 371 bytes and must be record 1. Either failure
    // sets parar and ends the run.
    if (r.tamanhoResto != 371) {
        mensagem(e, msg::TamanhoHeaderInvalido);
        e.parar = true;
        return false;
    }
    if (e.ContaRegistro != 1) {
        mensagem(e, msg::ArquivoForaDoFormato);
        e.parar = true;
        return false;
    }
    e.lidoHeader = true;
    return true;
}

bool LerR01(EstadoImportacao& e) {
    Programa& p = e.p;
    Banco& b = *p.banco;
    const RegistroLido r = LeRegistro(e);
    // At most 82 bytes are kept; campoR01 space-pads fields of shorter text.
    e.r01 = r.texto.substr(0, std::min<size_t>(r.texto.size(), 82));
    e.fichaAtual = "01";
    e.rotulo = "R01";
    const auto& layout = p.dicionario->SQLDicFichasDicLinhas("01");

    // The temporary row that carries the profile for the checks.
    b.executa(
        "INSERT INTO DECLARACAO (Nu_CNPJ, In_SituacaoDeclaracao, In_Retificadora, In_FormaTributacao, "
        "In_Operacao, In_Decla_Excluida) VALUES (?, ?, ?, ?, 3, 0)",
        utf8(e.campoR01(3)), utf8(e.campoR01(4)), utf8(e.campoR01(5)), utf8(e.campoR01(11)));
    // The temporary row stores its own key in In_Decla_Excluida. Its In_Operacao 3 is what the
    // delete below matches.
    e.chaveTemporaria = b.db().getLastInsertRowid();
    b.executa("UPDATE DECLARACAO SET In_Decla_Excluida = ? WHERE In_Declaracao = ?", e.chaveTemporaria,
              e.chaveTemporaria);
    CarregaPerfil(e.perfil, b, e.chaveTemporaria);

    // The expected remainder is the layout's record size less 5, or 79 without a layout. A
    // mismatch is recorded, but the character and position checks still run before the refusal.
    const int esperado = layout.empty() ? 79 : layout.front().nuTamanhoRegistro - 5;
    if (r.tamanhoResto != static_cast<std::uint64_t>(std::max(0, esperado))) {
        ErroRegistro(e, 0, msg::TamanhoRegistroInvalido);
        e.parar = true;
    }
    std::string resto = utf8(r.texto.size() > 3 ? r.texto.substr(3) : std::string());
    if (!TestaCaracterValido(resto, 2)) {
        e.parar = true;
        mensagem(e, msg::RegistroComCaractereInvalido);
        e.sucesso = false;
        return false;
    }
    // R01 must be record 2; when it is record 1, the file has no header.
    if (e.ContaRegistro != 2) {
        e.parar = true;
        mensagem(e, e.ContaRegistro == 1 ? msg::ArquivoForaDoFormato : msg::R01AusenteOuForaDePosicao);
        e.sucesso = false;
        return false;
    }
    // Fields of a record of the wrong length are not where the checks look.
    if (e.parar) return false;
    // Critica_R01 may set parar, and the R01 is then refused.
    Critica_R01(e);
    if (e.parar) return false;

    // The temporary row is deleted only after the checks pass; on refusal it stays inside the
    // run's transaction.
    b.executa("DELETE FROM DECLARACAO WHERE In_Declaracao = ? AND In_Operacao = 3", e.chaveTemporaria);
    e.chaveTemporaria = 0;
    e.parar = false;

    const std::string cnpj = utf8(e.campoR01(3)), situacao = e.campoR01(4), retificadora = e.campoR01(5);
    // The declaration to be replaced is an existing one with the same CNPJ, situation and
    // rectifier flag; the lowest key is taken.
    auto existente = b.consulta(
        "SELECT * FROM DECLARACAO WHERE Nu_CNPJ = ? AND In_SituacaoDeclaracao = ? AND In_Retificadora = ? "
        "ORDER BY In_Declaracao LIMIT 1",
        cnpj, situacao, retificadora);
    if (!existente.vazio()) {
        const int resposta = [&] {
            e.ui.ocupado(false);
            return p.mensagens->ExibeMensagem(msg::SubstituiPorImportada, Botoes::SimNaoPergunta, {},
                                              {descreveDeclaracao(p, existente)});
        }();
        // Refusing the replacement stops the reading, but R01 still counts as read. chaveNova
        // stays 0, so the run is rolled back.
        if (resposta != Resposta::Sim) {
            e.fimLeitura = true;
            return true;
        }
        e.chaveSubstituida = inteiroDe(existente.campo(0, "In_Declaracao"));
    }

    e.ui.ocupado(true);
    auto f = [&](int numero) { return utf8(e.campoR01(numero)); };
    const std::string inicio = f(9), fim = f(10);
    // Months m1..m2 are marked, clamped to 1..12. A start month of 3 and an end month of 5 give
    // "001110000000", with quantos 3, first 3 and last 5.
    std::string meses(12, '0');
    const int m1 = MesDeDiaMes(inicio), m2 = MesDeDiaMes(fim);
    for (int m = std::max(1, m1); m <= std::min(12, m2); ++m) meses[static_cast<size_t>(m - 1)] = '1';
    const auto primeiro = meses.find('1'), ultimo = meses.rfind('1');
    const int quantos = static_cast<int>(std::count(meses.begin(), meses.end(), '1'));
    // mesLimite is the start month, plus 1 when the start day is not "01". A start of 1503 gives 4
    // and so 9 months. A December start on a later day gives 13 and then 0, which is raised to 1.
    int mesLimite = m1 + (inicio.substr(0, 2) != "01" ? 1 : 0);
    int mesesLimite = 13 - mesLimite;
    if (mesesLimite == 0) mesesLimite = 1;
    const std::string evento = f(7);
    // With no event the date is all zeros; otherwise it is field 8 followed by AnoExercicio.
    const std::string dataEvento = evento == "0" ? std::string("00000000") : f(8) + p.AnoExercicio;

    // The situation fills both In_SituacaoDeclaracao and Da_AnoCalendario. The limits are
    // mesesLimite times 20000, 200000 and 60000 given to Moeda::deInteiro, so 9 months give
    // 180000, 1800000 and 540000. The last value is the replaced key, 0 when there is none.
    auto st = b.prepara(
        "INSERT INTO DECLARACAO (Nu_CNPJ, In_SituacaoDeclaracao, Da_AnoCalendario, In_Retificadora, "
        "Nu_ReciboRetificadora, In_Evento, Da_Evento, Da_PeriodoInicial, Da_PeriodoFinal, In_MesesPeriodo, "
        "Nu_MesesPeriodo, Nu_PriMesPeriodo, Nu_UltMesPeriodo, In_FormaTributacao, In_Enquadramento, "
        "In_CriterioReceita, In_ExclusaoSimples, Da_ExclusaoSimples, In_AtivosExterior, In_Refis, In_Paes, "
        "In_PercentuaisMajorados, In_IPI, In_ICMS, In_ConvenioEstado, Da_MesInicioConvenioEstado, "
        "In_LimiteConvenioEstado, In_ISS, In_ConvenioMunicipio, Da_MesInicioConvenioMunicipio, "
        "In_LimiteConvenioMunicipio, Va_LimiteME, Va_LimiteEPP, Va_LimiteConvenio, In_Importacao, In_Operacao, "
        "In_Decla_Excluida) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, '1', 1, ?)",
        cnpj, situacao, situacao, retificadora, f(6), evento, dataEvento, inicio, fim, meses, quantos,
        primeiro == std::string::npos ? 0 : static_cast<int>(primeiro) + 1,
        ultimo == std::string::npos ? 0 : static_cast<int>(ultimo) + 1, f(12), f(13), f(14), f(15),
        f(16), f(17), f(18), f(19), f(20), f(21), f(22), f(23), f(24), f(25),
        f(26), f(27), f(28), Moeda::deInteiro(mesesLimite * 20000LL),
        Moeda::deInteiro(mesesLimite * 200000LL), Moeda::deInteiro(mesesLimite * 60000LL), e.chaveSubstituida);
    st.exec();
    e.chaveNova = b.db().getLastInsertRowid();
    if (e.chaveSubstituida != 0) b.MarcaDeclaracaoExistente(e.chaveSubstituida, e.chaveNova);

    b.executa("INSERT INTO REPRESENTANTE_RESPONSAVEL (In_Declaracao) VALUES (?)", e.chaveNova);
    CarregaPerfil(e.perfil, b, e.chaveNova);
    e.fichas = FichasDoPerfil(p, e.perfil);
    // The form rows are created now; the single-row and monthly readers later load these rows and
    // overwrite them.
    CriaLinhasFichas(p, e.chaveNova);
    e.atualizaPic(e.perfil);
    e.ui.processaEventos();
    return true;
}

void LerR02(EstadoImportacao& e) { LerFichaUnica(e); }
void LerR03(EstadoImportacao& e) { LerFichaUnica(e); }
void LerR07(EstadoImportacao& e) { LerFichaUnica(e); }

void LerRegistroMensal(EstadoImportacao& e, int indice) {
    // A monthly record whose form is not in the profile, or one read without a declaration, is
    // skipped and reported.
    if (indice == kSemFicha || e.chaveNova == 0) {
        LerDummy(e);
        GravaErroImportacao(e, e.ContaRegistro, e.tipoAtual, 1, msg::RegistroForaDoPerfil);
        return;
    }
    const std::string reg = Obtem_Registro_TXT(e);
    if (reg.empty()) return;
    const std::string ficha = e.fichaAtual;
    // The month comes from record characters 4 and 5, so "R0403..." gives 3.
    const int mes = std::stoi(reg.substr(3, 2));
    LinhaTabela l;
    if (!e.tabelas.carrega(l, e.layout->front().noTabela, e.chaveNova, mes,
                           ficha == "10" ? std::optional<int>(1) : std::nullopt)) {
        ErroRegistro(e, 2, msg::MesForaDoPeriodo);
        return;
    }
    Importa_Registro(e, ficha, reg, l, 1);
    if (!e.registroValido || !Criticas_Cruzadas(e, ficha, l)) return;
    e.tabelas.grava(l);
    GravaChaveTXT(e);
}

void LerRegistroMultiplo(EstadoImportacao& e, int indice) {
    const std::string f = indice == kSemFicha ? std::string() : e.fichaAtual;
    // A list record is stored only for forms 05, 06, 08 and 09 under an existing declaration.
    if (e.chaveNova == 0 || !(f == "05" || f == "06" || f == "08" || f == "09")) {
        LerDummy(e);
        GravaErroImportacao(e, e.ContaRegistro, e.tipoAtual, 1, msg::RegistroForaDoPerfil);
        return;
    }
    const std::string reg = Obtem_Registro_TXT(e);
    if (reg.empty()) return;
    LinhaTabela l = e.tabelas.nova(e.layout->front().noTabela);
    Importa_Registro(e, f, reg, l, 1);
    // The declaration key and the month are set after parsing, so the layout's values cannot
    // replace them.
    l.define("In_Declaracao", e.chaveNova);
    if (f == "08" || f == "09") l.define("IN_MES", utf8(reg.substr(3, 2)));
    if (!e.registroValido || !Criticas_Cruzadas(e, f, l)) return;
    // The counter advances only for stored rows, so refused rows leave no gaps in Nu_Ordem or N.
    const int contador = e.contadores[f] + 1;
    if (f == "05") {
        l.define("No_Tipo_Bem", nomeCodigo(e, false, l.texto("Co_Tipo_Bem")));
        l.define("No_PAIS", nomeCodigo(e, true, l.texto("Co_PAIS")));
        l.define("Nu_Ordem", static_cast<std::int64_t>(contador));
    } else {
        l.define("N", static_cast<std::int64_t>(contador));
    }
    e.tabelas.grava(l);
    GravaChaveTXT(e);
    e.contadores[f] = contador;
    // The CPFs of stored form 06 rows are collected for this run.
    if (f == "06") e.cpfsSocios.insert(l.texto("Nu_CPF"));
}

namespace {

ResultadoImportacao leArquivo(Programa& p, Interacao& ui, const std::filesystem::path& caminho,
                              std::function<void(const PerfilDeclaracao&)> atualizaPic) {
    EstadoImportacao e(p, ui);
    if (atualizaPic) e.atualizaPic = std::move(atualizaPic);
    Banco& b = *p.banco;
    ResultadoImportacao res;

    // Pending rows left by earlier runs are cleared before anything else.
    LimpaPendencias(b);
    e.atualizaPic(e.perfil);
    ui.progresso(kEtapa, 0, 100);

    std::error_code ec;
    if (!std::filesystem::exists(caminho, ec)) {
        mensagem(e, msg::ArquivoDeclaracaoInvalido);
        res.ilegivel = true;
        return res;
    }
    if (!e.arquivo.abre(caminho)) {
        mensagem(e, msg::ArquivoImportacaoIlegivel);
        res.ilegivel = true;
        return res;
    }
    // The file must begin with these 12 bytes. This check and the next both return before any
    // transaction is opened.
    if (e.arquivo.le(0, 12) != "TRELMORA2008") {
        e.sucesso = false;
        mensagem(e, msg::ArquivoForaDoFormato);
        return res;
    }
    if (e.arquivo.tamanho() <= 3) {
        mensagem(e, msg::ArquivoImportacaoIlegivel);
        return res;
    }
    // The first three bytes give the first type, so the loop starts at the header.
    e.tipoAtual = e.arquivo.le(0, 3);

    Transacao transacao(b.db());  // the one transaction of a run: rolled back unless committed
    auto termina = [&](bool confirma) {
        if (confirma)
            transacao.confirma();
        else
            transacao.desfaz();
        // The error rows are written after the commit or rollback, so a rolled-back run still
        // leaves its report.
        GravaErrosPendencia(p, e.erros);
        res.erros = static_cast<int>(e.erros.size());
        res.parada = e.parar;
        res.perfil = e.perfil;
        e.arquivo.fecha();
        ui.ocupado(false);
    };
    // Chaves_TXT is emptied inside the run's transaction.
    b.executa("DELETE FROM Chaves_TXT");
    e.ContaRegistro = 0;

    bool trailer = false;
    while (!e.fimLeitura && e.posicao < e.arquivo.tamanho() && e.posicao <= kPosicaoMaxima) {
        ui.ocupado(true);
        // Progress shows one step per four records and is capped at 100.
        ui.progresso(kEtapa, std::min(e.ContaRegistro / 4, 100), 100);
        if (ui.cancelado()) {  // nothing of the run is kept, not even its error rows
            transacao.desfaz();
            e.arquivo.fecha();
            ui.ocupado(false);
            res.cancelada = true;
            return res;
        }
        const Passo passo = despachaProtegido(e);
        if (passo == Passo::Encerra) {
            termina(false);
            return res;
        }
        if (passo == Passo::Trailer) {
            trailer = true;
            break;
        }
        if (e.fimLeitura) break;
        e.tipoAtual = Obtem_Tipo(e);
        // When only the header has been read and the next record is not R01, the reading ends as
        // it does at the trailer, and the missing R01 is reported below.
        if (e.ContaRegistro == 1 && e.tipoAtual != "R01") e.tipoAtual = "T9 ";
        if (e.tipoAtual == "T9 " && e.posicao >= e.arquivo.tamanho()) break;
        ui.ocupado(false);
    }
    // The trailer counts as a record even though despacha does not read it.
    if (trailer) ++e.ContaRegistro;
    if (!e.lidoHeader) {
        e.sucesso = false;
        mensagem(e, msg::ArquivoForaDoFormato);
    }
    if (!e.lidoR01) {
        e.sucesso = false;
        mensagem(e, msg::R01AusenteOuForaDePosicao);
    }
    ui.progresso(kEtapa, 90, 100);

    // Only a run with no structural error and a created declaration is settled; a refused
    // replacement leaves chaveNova at 0 and falls to the rollback.
    if (e.sucesso && e.chaveNova != 0) {
        try {
            ConcluiDeclaracao(e);
        } catch (const SQLite::Exception& ex) {
            e.ui.ocupado(false);
            e.ui.mostra(std::string(ex.what()) + " - " + std::to_string(NumeroErro(ex)), Botoes::OkErro, kTitulo);
            termina(false);
            // When settling fails, the whole run is rolled back and reported as not concluded.
            mensagem(e, msg::ImportacaoNaoConcluida);
            return res;
        }
        PassaTransicao("importacao recalculada");
        termina(true);
        PassaTransicao("importacao confirmada");
        res.importada = true;
        res.chave = e.chaveNova;
        res.substituida = e.chaveSubstituida;
        ui.progresso(kEtapa, 100, 100);
        // records refused by a field or a check were left out: never a plain success
        std::set<int> rejeitados;
        // Rejected records are counted by distinct record number, so several errors in one record
        // count as one.
        for (const ErroImportacao& erro : e.erros) rejeitados.insert(erro.registro);
        if (rejeitados.empty())
            mensagem(e, msg::ImportacaoConcluida, Botoes::OkInformacao);
        else
            mensagem(e, msg::ImportacaoComRejeitados, Botoes::OkInformacao, {std::to_string(rejeitados.size())});
    } else {
        termina(false);
        // The general failure message appears only when the header or R01 is missing; other causes
        // were shown when they happened.
        if (!(e.lidoHeader && e.lidoR01)) mensagem(e, msg::ImportacaoNaoConcluida);
    }
    return res;
}

}  // namespace

ResultadoImportacao LerDisquete(Programa& p, Interacao& ui, const std::filesystem::path& caminho,
                                std::function<void(const PerfilDeclaracao&)> atualizaPic) {
    // Database errors raised outside a record's savepoint end up here.
    try {
        return leArquivo(p, ui, caminho, std::move(atualizaPic));
    } catch (const SQLite::Exception& ex) {
        // The database failed outside a record (a disk error or a full disk while
        // starting, writing the error rows or committing): the run's transaction
        // was rolled back and nothing is imported.
        ui.ocupado(false);
        TrataErro(*p.mensagens, ContextoErro{"(LerDisquete)", "Importar Declaração", {}}, NumeroErro(ex), ex.what());
        return {};
    }
}

}  // namespace velt
