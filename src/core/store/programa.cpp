/*
 * Holds the single-instance lock and the small operations on the run's state: copying the shown
 * profile to and from its saved copy, telling observers of events, and naming months.
 */
#include "store/programa.hpp"

#include "base/texto.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace velt {

TravaInstancia::~TravaInstancia() {
    if (fd_ >= 0) ::close(fd_);
}

bool TravaInstancia::adquire(const fs::path& pasta) {
    // O_CLOEXEC keeps child processes from inheriting the descriptor, and with it the lock.
    fd_ = ::open((pasta / kArquivoTrava).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return true;  // a read-only folder cannot hold the lock: nothing to compare with
    // LOCK_NB makes the call fail at once when the lock is held, instead of waiting.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

void LimpaPerfil(Programa& p) { LimpaPerfil(p.DeclaracaoAberta); }
void GuardaPerfil(Programa& p) { p.PerfilGuardado = p.DeclaracaoAberta; }
void RestauraPerfil(Programa& p) { p.DeclaracaoAberta = p.PerfilGuardado; }

void Programa::notifica(const EventoDeclaracao& e) {
    for (const auto& o : observadores) o(*this, e);
}

std::string Programa::nomeMes(int mes) const {
    if (mes < 0 || mes > 13) return {};
    const std::string& n = NomeMeses[static_cast<size_t>(mes)];
    return apara(n);
}

}  // namespace velt
