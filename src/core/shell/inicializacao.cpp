/*
 * Runs the program's start-up. It resolves the data folder, takes its lock and fills it from the
 * pristine installed files. It then checks the regional settings, fonts, help file and screen
 * width, checks the integrity of the SQLite database and compacts it into a copy that is renamed
 * over it. Last, it opens the database and loads what the main window needs. IniciaPrograma sets
 * this order; the steps share the Programa record, whose workspaceCriado flag lets compaction and
 * opening create the workspace only once. Fatal checks end in termina, or in a direct
 * FimDoPrograma after the regional messages.
 */
#include "shell/inicializacao.hpp"

#include "base/arquivo_atomico.hpp"
#include "base/transicoes.hpp"
#include "shell/ambiente_sistema.hpp"
#include "base/fim_programa.hpp"
#include "base/interacao.hpp"
#include "base/texto.hpp"
#include "store/migracao_montantes.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdlib>

namespace fs = std::filesystem;

namespace velt {

namespace {

// The database last: its presence marks a folder whose set-up ended.
constexpr const char* kArquivos[] = {"VELT2008.mdw", "VELT2008.html", "VELT2008.mdb"};

// The busy indicator is cleared first so the message can be answered; the function always throws,
// so no caller continues past it.
[[noreturn]] void termina(Interacao& ui, const std::string& texto, int botoes = Botoes::OkErro,
                          const std::string& titulo = " VELT 2008") {
    ui.ocupado(false);
    ui.mostra(texto, botoes, titulo);
    throw FimDoPrograma(texto);
}

std::string mensagemPasta(const fs::path& pasta) {
    return "O programa VELT 2008 não pode ser executado a partir do diretório " + pasta.string() +
           " .\nInstale novamente o programa num diretório válido.";
}

// Flushes a file (or a folder's entries) to the disk.
void sincroniza(const fs::path& caminho, bool pasta) {
    // A folder is opened read-only with O_DIRECTORY to get a descriptor that fsync accepts; errno
    // is saved before close can overwrite it.
    const int fd = ::open(caminho.c_str(), (pasta ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) throw fs::filesystem_error("open", caminho, std::error_code(errno, std::generic_category()));
    const int r = ::fsync(fd);
    const int erro = errno;
    ::close(fd);
    // A failed fsync on a folder is ignored; only a failed fsync on a file throws.
    if (r != 0 && !pasta) throw fs::filesystem_error("fsync", caminho, std::error_code(erro, std::generic_category()));
}

std::string maiusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

}  // namespace

// ---- program folder -----------------------------------------------------

fs::path PastaPristinaPadrao(const fs::path& executavel) {
    // For /usr/bin/velt2008 this gives /usr/bin/../share/velt2008, left unnormalized.
    return executavel.parent_path() / ".." / "share" / "velt2008";
}

namespace {
// The absolute folder without the trailing separator that completion adds ("/dados/").
fs::path pastaNormal(const fs::path& dada) {
    const fs::path p = fs::absolute(dada).lexically_normal();
    // "/dados/" normalizes to a path with an empty filename, so its parent "/dados" is taken; "/"
    // has no relative part and stays as it is.
    return p.has_filename() || !p.has_relative_path() ? p : p.parent_path();
}
}  // namespace

fs::path ResolvePastaPrograma(const OpcoesInicio& o) {
    // Precedence: the explicit option, then VELT2008_PASTA, then the program's own folder, then
    // the user data folder.
    if (o.pasta) return pastaNormal(*o.pasta);
    if (const char* p = std::getenv("VELT2008_PASTA"); p && *p) return pastaNormal(p);
    const fs::path propria = o.executavel.parent_path();
    // A database beside the program file makes that folder the data folder.
    if (!propria.empty() && fs::exists(propria / "VELT2008.mdb")) return propria;
    fs::path dados;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) dados = x;
    else if (const char* h = std::getenv("HOME"); h && *h) dados = fs::path(h) / ".local" / "share";
    else dados = fs::temp_directory_path();
    return dados / "velt2008";
}

namespace {

// Stands in the folder while its set-up runs.
constexpr const char* kMarcaPreparo = "VELT2008.preparando";

// A folder to set up: none, or one holding no database (nor the compacted copy
// that replaces it) and nothing but the program's lock, the temporary files of
// its copies and, when a set-up did not end (its mark is there), its files. A
// folder with the program's files but no database and no mark lost its
// database: the repair reports it.
bool pastaPorFazer(const fs::path& pasta) {
    std::error_code ec;
    // A missing folder is to be set up; a path that exists but is not a folder never is.
    if (!fs::exists(pasta, ec)) return true;
    if (!fs::is_directory(pasta, ec)) return false;
    bool marca = false, arquivos = false;
    // A failing iteration ends the loop with ec set, and the final test then returns false.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        const auto ehNome = [&](const char* a) { return nome == a; };
        const auto ehTemporario = [&](const char* a) { return nome == ArquivoTemporario(a).string(); };
        if (nome == kMarcaPreparo) marca = true;
        else if (std::any_of(std::begin(kArquivos), std::end(kArquivos), ehNome)) arquivos = true;
        else if (nome != kArquivoTrava && !std::any_of(std::begin(kArquivos), std::end(kArquivos), ehTemporario))
            return false;
    }
    // Files such as VELT2008.mdw and VELT2008.html without the database give true only when the
    // mark is present; without the mark the folder is left for the repair to report.
    return !ec && !fs::exists(pasta / "VELT2008.mdb") && !fs::exists(pasta / "NwVELT2008.mdb") && (marca || !arquivos);
}

}  // namespace

bool PreparaPastaPrograma(const fs::path& pasta, const fs::path& pristina) {
    // A path given with a trailing separator is reduced to the folder itself.
    const fs::path alvo = pasta.filename().empty() ? pasta.parent_path() : pasta;
    // A folder already set up, or holding foreign files, is left untouched and false is returned.
    if (!pastaPorFazer(alvo)) return false;
    fs::create_directories(alvo);
    // Each file is copied whole under its own name, the database last, while the
    // mark stands: a set-up that dies is taken up again at the next start.
    {
        std::error_code ec;
        // The mark is written before any copy, so a set-up that dies halfway is recognized by
        // pastaPorFazer at the next start.
        GravaArquivoAtomico(alvo / kMarcaPreparo, {}, ec);
        if (ec) throw fs::filesystem_error("create", alvo / kMarcaPreparo, ec);
    }
    for (const char* nome : kArquivos) {
        std::error_code ignora;
        // A file that is already present may still have a temporary left from an earlier run; the
        // temporary is removed and that file's copy is skipped.
        if (fs::exists(alvo / nome)) fs::remove(ArquivoTemporario(alvo / nome), ignora);
        // Pristine files that do not exist are skipped without error.
        if (!fs::exists(pristina / nome) || fs::exists(alvo / nome)) continue;
        std::error_code ec;
        CopiaArquivoAtomico(pristina / nome, alvo / nome, ec);
        if (ec) throw fs::filesystem_error("copy", pristina / nome, alvo / nome, ec);
        PassaTransicao(std::string("pasta preparando ") + nome);
    }
    // The copied entries reach the disk before the mark is removed, and the removal is flushed
    // too; the parent is flushed so that a newly created folder's own entry survives.
    sincroniza(alvo, true);
    fs::remove(alvo / kMarcaPreparo);
    sincroniza(alvo, true);
    if (!alvo.parent_path().empty()) sincroniza(alvo.parent_path(), true);
    return true;
}

// ---- environment --------------------------------------------------------

bool VerificaRegionais(const ItensRegionais& it, Interacao& ui) {
    // Only the first character of the grouping and digit fields counts, so "3;0" is read as "3".
    auto primeiro = [](const std::string& s) { return s.empty() ? std::string() : s.substr(0, 1); };
    const bool moeda = it.moedaDecimal == "," && it.moedaMilhar == "." && primeiro(it.moedaAgrupamento) == "3" &&
                       primeiro(it.moedaDigitos) == "2";
    // The number's digit count is compared whole, while the currency's is compared by its first
    // character.
    const bool numero = it.decimal == "," && it.milhar == "." && primeiro(it.agrupamento) == "3" && it.digitos == "2";
    const bool data = it.separadorData == "/" && maiusculas(it.formatoData) == "DD/MM/YYYY";
    const std::string inicio =
        "Para o sistema funcionar corretamente, alterar em Configurações Regionais/Opções Regionais do Painel de "
        "Controle, ";
    // Each failing group gets its own message, and all of them are shown before returning, so
    // every wrong setting is reported in one run.
    ui.ocupado(false);
    if (!moeda)
        ui.mostra(inicio + "na guia Moeda, o símbolo decimal para ',' e o símbolo de agrupamento de dígitos para '.'",
                  Botoes::OkErro, " VELT 2008");
    if (!numero)
        ui.mostra(inicio + "na guia Número, o símbolo decimal para ',' , o número de dígitos decimais para 2, o "
                           "símbolo de agrupamento de dígitos para '.' e o número de dígitos de grupo para 3.",
                  Botoes::OkErro, " VELT 2008");
    if (!data)
        ui.mostra(inicio + "na guia Data, o símbolo separador para '/' e o formato da Data para 'dd/mm/aaaa'.",
                  Botoes::OkErro, " VELT 2008");
    return moeda && numero && data;
}

namespace {
std::unique_ptr<SQLite::Database> repara(const Programa& p, Interacao& ui);
void compacta(Programa& p, Interacao& ui, std::unique_ptr<SQLite::Database> reparado);
}  // namespace

void VerificaAmbiente(Programa& p, Interacao& ui, AmbienteSistema& amb, bool compacta) {
    const std::string caminho = p.CaminhoPrograma.string();
    // A program path ending in "/" (other than the root) is refused with the folder message.
    if (!caminho.empty() && caminho.back() == '/' && caminho != "/") termina(ui, mensagemPasta(p.CaminhoPrograma));

    if (!VerificaRegionais(amb.itensRegionais(), ui))
        throw FimDoPrograma("configurações regionais incompatíveis");

    // The fonts are checked in turn; the first one missing ends the program.
    for (const char* fonte : {"Arial", "MS Sans Serif"})
        if (!amb.temFonte(fonte))
            termina(ui, std::string("Para o sistema funcionar corretamente, desmarque a opção ''Mostrar somente as "
                                    "TrueTypes nos programas de meu computador'' ou, se for o caso, instale a fonte '") +
                            fonte + "', a partir da opção 'Fontes' do 'Painel de Controle'.");

    const fs::path ajuda = p.arquivo("VELT2008.html");
    if (!fs::exists(ajuda))
        termina(ui, "Arquivo do sistema, " + ajuda.string() +
                        " não encontrado. Sistema corrompido.\nReinstale o Programa VELT 2008");

    const int largura = amb.larguraTelaPixels();
    // A negative width means unknown and skips the warning; a narrow screen only warns, and the
    // busy indicator is set again afterwards.
    if (largura >= 0 && largura < 800) {
        ui.ocupado(false);
        ui.mostra("É recomendável que o monitor de vídeo esteja configurado para: \r\n"
                  "    Resolução de 800 x 600 pixels (fontes pequenas) e, no mínimo, com 256 cores.",
                  Botoes::OkErro, " VELT 2008");
        ui.ocupado(true);
    }

    // An interrupted compaction is resumed first, so that the repair opens its compacted copy as
    // the database.
    if (compacta) RetomaCompactacao(p);
    auto reparado = repara(p, ui);
    if (compacta) {
        // The name is qualified because the bool parameter compacta hides the function.
        velt::compacta(p, ui, std::move(reparado));
    } else {
        // Without compaction the repair's connection is closed here, and the user is told that the
        // folder is write-protected.
        reparado.reset();
        ui.ocupado(false);
        ui.mostra("A pasta do programa " + TextoVisivel(p.CaminhoPrograma.string()) +
                      " está protegida contra gravação: o banco de dados não foi compactado.",
                  Botoes::OkInformacao, " VELT 2008");
    }
    ui.ocupado(false);
}

namespace {
// Start-up runs before the messages are read: the full-disk text is its own.
constexpr const char* kTextoDiscoCheio = "Disco cheio. Libere espaço na unidade ou use outro disco e tente novamente.";

// A statement of `db` failed for want of space (SQLite's "full", or an I/O
// error over ENOSPC, EDQUOT or EFBIG).
bool faltouEspaco(const SQLite::Database* db, const SQLite::Exception& e) {
    // The low byte is SQLite's primary result code, so extended codes that belong to SQLITE_FULL
    // also match.
    if ((e.getErrorCode() & 0xff) == SQLITE_FULL) return true;
    // db is null when the connection itself failed to open; otherwise the OS errno of the
    // connection's last failing call is tested.
    return db && ErroDiscoCheio({sqlite3_system_errno(db->getHandle()), std::generic_category()});
}

[[noreturn]] void falhaReparo(Interacao& ui, int numero, const std::string& descricao) {
    // The message lines are separated by "\r".
    termina(ui, "Não foi possível reparar o Banco de Dados!\rErro numero: " + std::to_string(numero) + "\r" + descricao);
}
}  // namespace

namespace {
// The integrity check; the connection stays open for the compaction, whose
// reading then finds the pages already in its cache.
std::unique_ptr<SQLite::Database> repara(const Programa& p, Interacao& ui) {
    const fs::path mdb = p.arquivo("VELT2008.mdb");
    if (!fs::exists(mdb)) falhaReparo(ui, SQLITE_CANTOPEN, "Arquivo " + mdb.string() + " não encontrado.");
    std::unique_ptr<SQLite::Database> db;
    try {
        db = std::make_unique<SQLite::Database>(mdb.string(), SQLite::OPEN_READWRITE);
        // A negative cache_size is in KiB, so this allows 64 MiB of cache for the check and the
        // later VACUUM.
        db->exec("PRAGMA cache_size = -65536");
        SQLite::Statement q(*db, "PRAGMA integrity_check");
        std::string problemas;
        while (q.executeStep()) {
            std::string linha = q.getColumn(0).getString();
            // A sound database yields the single row "ok"; any other rows are joined as the
            // problem list.
            if (linha != "ok") problemas += (problemas.empty() ? "" : "\r") + linha;
        }
        if (!problemas.empty()) falhaReparo(ui, SQLITE_CORRUPT, problemas);
        return db;
    } catch (const SQLite::Exception& e) {
        // the check's scratch pages may not fit on the disk
        if (faltouEspaco(db.get(), e)) termina(ui, kTextoDiscoCheio);
        // Any other SQLite error ends the program with its code and text.
        falhaReparo(ui, e.getErrorCode(), e.what());
    }
}
}  // namespace

// The returned connection is dropped at once, which closes it.
void ReparaBanco(const Programa& p, Interacao& ui) { repara(p, ui); }

namespace {
[[noreturn]] void falhaAbertura(Interacao& ui) {
    termina(ui, "Banco VELT2008 não encontrado ou corrompido.\nImpossível abrir Base.");
}

// The workspace is created once per run: compaction and opening share it.
void criaWorkspaceDoPrograma(Programa& p, Interacao& ui) {
    if (p.workspaceCriado) return;
    // A nonzero result from CriaWorkspace ends the program with the opening message.
    if (CriaWorkspace(p.CaminhoPrograma, "VELT2008.mdw", p.credenciais, ui) != 0) falhaAbertura(ui);
    p.workspaceCriado = true;
}
}  // namespace

namespace {
bool integro(const fs::path& arquivo) {
    try {
        SQLite::Database db(arquivo.string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "PRAGMA integrity_check");
        // The file counts as sound only when exactly one row, "ok", comes back; any exception,
        // such as a missing or unreadable file, makes it unsound.
        return q.executeStep() && q.getColumn(0).getString() == "ok" && !q.executeStep();
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

bool RetomaCompactacao(const Programa& p) {
    const fs::path mdb = p.arquivo("VELT2008.mdb"), novo = p.arquivo("NwVELT2008.mdb");
    std::error_code ec;
    // The copy is used only when the database is missing and the compacted copy exists and passes
    // the integrity check.
    if (fs::exists(mdb, ec) || !fs::exists(novo, ec) || !integro(novo)) return false;
    fs::rename(novo, mdb, ec);
    if (ec) return false;
    try {
        // A failed folder flush is ignored, because the rename has already taken place.
        sincroniza(p.CaminhoPrograma, true);
    } catch (const fs::filesystem_error&) {
    }
    return true;
}

namespace {
void compacta(Programa& p, Interacao& ui, std::unique_ptr<SQLite::Database> reparado) {
    criaWorkspaceDoPrograma(p, ui);
    const fs::path mdb = p.arquivo("VELT2008.mdb"), novo = p.arquivo("NwVELT2008.mdb");
    std::unique_ptr<SQLite::Database> db;
    try {
        // VACUUM INTO needs a target that does not exist, so any stale copy is removed first; a
        // failure here throws filesystem_error.
        fs::remove(novo);
        // The repair's connection is reused when given, so its warm cache serves the VACUUM.
        db = reparado ? std::move(reparado) : std::make_unique<SQLite::Database>(mdb.string(), SQLite::OPEN_READWRITE);
        {
            SQLite::Statement vac(*db, "VACUUM INTO ?");
            vac.bind(1, novo.string());
            vac.exec();
        }
        // The connection is closed before the rename, so no handle stays open on the file being
        // replaced.
        db.reset();
        // The copy is flushed before it replaces the database, so the rename never exposes pages
        // that are not yet on disk.
        sincroniza(novo, false);
        // One atomic step: at every instant VELT2008.mdb is the old or the compacted file.
        PassaTransicao("compactacao renomeia");
        fs::rename(novo, mdb);
        sincroniza(p.CaminhoPrograma, true);
    } catch (const SQLite::Exception& e) {
        // The space test runs before reset because it needs the connection's handle.
        const bool cheio = faltouEspaco(db.get(), e);
        db.reset();
        std::error_code ec;
        fs::remove(novo, ec);  // the compacted copy was not finished; the database is untouched
        if (cheio) termina(ui, kTextoDiscoCheio);
        falhaReparo(ui, e.getErrorCode(), e.what());
    } catch (const fs::filesystem_error& e) {
        // This catches filesystem errors from remove, the flushes and the rename.
        if (ErroDiscoCheio(e.code())) termina(ui, kTextoDiscoCheio);
        falhaReparo(ui, e.code().value(), e.what());
    }
}
}  // namespace

void CompactaBanco(Programa& p, Interacao& ui) { compacta(p, ui, nullptr); }

void AbreBanco(Programa& p, Interacao& ui) {
    criaWorkspaceDoPrograma(p, ui);
    try {
        p.banco = std::make_unique<Banco>(p.arquivo("VELT2008.mdb").string());
    } catch (const std::exception&) {
        // Any failure to construct the database object ends the program with the opening message.
        falhaAbertura(ui);
    }
}

void CorrigeMunicipios(Banco& banco) {
    struct Municipio {
        const char *codigo, *nome, *uf;
    };
    static constexpr Municipio faltantes[] = {{"1178", "FIGUEIRAO", "MS"},
                                              {"1184", "IPIRANGA DO NORTE", "MT"},
                                              {"1186", "ITANHANGA", "MT"},
                                              {"1188", "AROEIRAS DO ITAIM", "PI"}};
    // Each code missing from CB_MUNICIPIO is inserted and rows already present are kept, so
    // running this again adds nothing.
    for (const auto& m : faltantes) {
        auto q = banco.prepara("SELECT 1 FROM CB_MUNICIPIO WHERE Co_Municipio = ?", m.codigo);
        if (!q.executeStep()) banco.executa("INSERT INTO CB_MUNICIPIO VALUES (?, ?, ?)", m.codigo, m.nome, m.uf);
    }
}

void CarregaPrograma(Programa& p, Interacao& ui) {
    ui.ocupado(true);
    // The emEdicao callback installed below reads ModoInteracao each time it is called, so later
    // changes to the mode reach the message service.
    p.ModoInteracao = "Edicao";
    AbreBanco(p, ui);
    try {
        auto h = p.banco->consulta("SELECT Versao, AnoCalendario, AnoExercicio FROM HEADER");
        // A missing HEADER row, a differing Versao or any query error all lead to the same
        // reinstall message.
        if (h.vazio() || h.texto(0, "Versao") != kVersaoBanco) throw std::runtime_error("versão");
        p.AnoCalendario = h.texto(0, "AnoCalendario").substr(0, 4);
        p.AnoExercicio = h.texto(0, "AnoExercicio").substr(0, 4);
    } catch (const std::exception&) {
        termina(ui, "Versão do banco de dados incorreta. Reinstale o aplicativo.");
    }
    try {
        // The amounts are converted only after the version check has passed.
        MigraMontantes(p.banco->db());
    } catch (const std::exception& e) {
        termina(ui, std::string("Não foi possível converter os valores do banco de dados para esta versão do "
                                "programa; o banco de dados não foi alterado.\r") +
                        e.what());
    }
    p.mensagens = std::make_unique<ServicoMensagens>(*p.banco, ui);
    // The callback holds p by reference; p owns the message service, so p outlives it.
    p.mensagens->emEdicao = [&p] { return p.ModoInteracao == "Edicao"; };

    p.banco->RecuperaOperacoesPendentes();
    p.declaracoesLiquidadas = p.banco->ContaDeclaracoes();
    // The list has 14 entries: December first and January last wrap around the twelve months, each
    // name right-aligned to nine characters.
    p.NomeMeses = {" Dezembro", "  Janeiro", "Fevereiro", "    Março", "    Abril", "     Maio", "    Junho",
                   "    Julho", "   Agosto", " Setembro", "  Outubro", " Novembro", " Dezembro", "  Janeiro"};
    p.dicionario = std::make_unique<Dicionario>(*p.banco);
    p.dicionario->CarregaTudo();
    // Keys 4 to 11 map to the declaration's table names.
    p.TabelasDeclaracao = {{4, "APURACAO_SIMPLES_04A"},      {5, "APURACAO_SIMPLES_04B"},
                           {6, "PJ_BENS_EXTERIOR"},          {7, "DIRIGENTES_SOCIOS_TITULAR"},
                           {8, "DADOS_SIMPLES"},             {9, "COMPENSACOES"},
                           {10, "EXIGIBILIDADE_SUSPENSA"},   {11, "PJ_INFORMACOES_REFIS"}};
    std::error_code ec;
    // Errors creating the saved-declarations folder are ignored.
    fs::create_directories(p.arquivo("Declaracoes Gravadas"), ec);
    CorrigeMunicipios(*p.banco);
    ui.ocupado(false);
}

std::unique_ptr<Programa> IniciaPrograma(const OpcoesInicio& o, Interacao& ui, AmbienteSistema& amb) {
    ui.ocupado(true);
    // Events are processed so that the busy indicator appears before the slow steps.
    ui.processaEventos();
    auto p = std::make_unique<Programa>();
    p->CaminhoPrograma = ResolvePastaPrograma(o);
    // A network folder is refused before anything is created.
    if (amb.pastaEmRede(p->CaminhoPrograma)) termina(ui, mensagemPasta(p->CaminhoPrograma));
    // The lock comes first: two first starts must not set the same folder up together.
    const auto falhaPreparo = [&](const std::error_code& erro) {
        termina(ui, "Não foi possível preparar a pasta do programa " + TextoVisivel(p->CaminhoPrograma.string()) +
                        ".\n" +
                        (ErroDiscoCheio(erro)
                             ? std::string(kTextoDiscoCheio)
                             : "Verifique o caminho e as permissões e tente novamente (" + erro.message() + ")."));
    };
    std::error_code ec;
    fs::create_directories(p->CaminhoPrograma, ec);
    if (ec) falhaPreparo(ec);
    // When another instance already holds the lock, the program ends with an informational
    // message.
    if (!p->trava.adquire(p->CaminhoPrograma))
        termina(ui, "Já existe uma seção aberta para o aplicativo. ", Botoes::OkInformacao | 4096, kTituloInstancia);
    try {
        PreparaPastaPrograma(p->CaminhoPrograma,
                             o.pastaPristina.empty() ? PastaPristinaPadrao(o.executavel) : o.pastaPristina);
    } catch (const fs::filesystem_error& e) {
        falhaPreparo(e.code());
    }
    p->credenciais = MontaCredenciais();
    // The compaction is skipped only when the run is read-only and the folder is also read-only; a
    // read-only run on a writable folder still compacts.
    VerificaAmbiente(*p, ui, amb, !(o.soLeitura && amb.pastaSomenteLeitura(p->CaminhoPrograma)));
    ui.processaEventos();
    CarregaPrograma(*p, ui);
    return p;
}

}  // namespace velt
