"""Every menu text in every language the game ships. A label's list is laid
out by language number: 0 is not used (it repeats English), 1 English,
2 French, 3 Spanish, 4 German, 5 Arabic (shaped and laid out right to left
by the game)."""

LANGUAGES = ["ENGLISH", "FRANÇAIS", "ESPAÑOL", "DEUTSCH", "العربية"]

# key: (English, French, Spanish, German, Arabic)
TEXTS = {
    "play": ("PLAY", "JOUER", "JUGAR", "SPIELEN", "العب"),
    "settings": ("SETTINGS", "PARAMÈTRES", "AJUSTES", "EINSTELLUNGEN", "الإعدادات"),
    "rate": ("RATE", "NOTER", "VALORAR", "BEWERTEN", "تقييم"),
    "more_games": ("MORE GAMES", "PLUS DE JEUX", "MÁS JUEGOS", "MEHR SPIELE", "المزيد من الألعاب"),
    "privacy": ("PRIVACY", "CONFIDENTIALITÉ", "PRIVACIDAD", "DATENSCHUTZ", "الخصوصية"),
    "share": ("SHARE", "PARTAGER", "COMPARTIR", "TEILEN", "مشاركة"),
    "exit": ("EXIT", "QUITTER", "SALIR", "BEENDEN", "خروج"),
    "back": ("BACK", "RETOUR", "VOLVER", "ZURÜCK", "رجوع"),
    "music": ("MUSIC", "MUSIQUE", "MÚSICA", "MUSIK", "الموسيقى"),
    "sound": ("SOUND", "SON", "SONIDO", "TON", "الصوت"),
    "on": ("ON", "OUI", "SÍ", "AN", "تشغيل"),
    "off": ("OFF", "NON", "NO", "AUS", "إيقاف"),
    "aim_speed": ("AIM SPEED", "VITESSE DE VISÉE", "VELOCIDAD DE APUNTADO", "ZIELGESCHWINDIGKEIT",
                  "سرعة التصويب"),
    "language": ("LANGUAGE", "LANGUE", "IDIOMA", "SPRACHE", "اللغة"),
    "select_mission": ("SELECT MISSION", "CHOISIR UNE MISSION", "ELIGE UNA MISIÓN", "MISSION WÄHLEN",
                       "اختر المهمة"),
    "select_level": ("SELECT LEVEL", "CHOISIR UN NIVEAU", "ELIGE UN NIVEL", "LEVEL WÄHLEN", "اختر المستوى"),
    "rank": ("RANK", "RANG", "RANGO", "RANG", "الرتبة"),
    "locked": ("LOCKED", "VERROUILLÉE", "BLOQUEADA", "GESPERRT", "مقفلة"),
    "advertising": ("ADVERTISING", "PUBLICITÉ", "PUBLICIDAD", "WERBUNG", "الإعلانات"),
    "consent": ("Adverts keep Brackmoor free. May our advertising partner use your data to choose adverts that suit you? "
                "You can play either way.",
                "Les publicités gardent Brackmoor gratuit. Notre partenaire publicitaire peut-il utiliser vos données "
                "pour choisir des publicités adaptées ? Vous pouvez jouer dans les deux cas.",
                "Los anuncios mantienen Brackmoor gratis. ¿Puede nuestro socio publicitario usar tus datos para elegir "
                "anuncios adecuados para ti? Puedes jugar en ambos casos.",
                "Werbung hält Brackmoor kostenlos. Darf unser Werbepartner deine Daten nutzen, um passende Werbung "
                "auszuwählen? Du kannst in jedem Fall spielen.",
                "الإعلانات تبقي Brackmoor مجانية. هل يمكن لشريكنا الإعلاني استخدام بياناتك لاختيار إعلانات "
                "تناسبك؟ يمكنك اللعب في الحالتين."),
    "agree": ("AGREE", "ACCEPTER", "ACEPTAR", "ZUSTIMMEN", "موافق"),
    "decline": ("NO, THANKS", "NON, MERCI", "NO, GRACIAS", "NEIN, DANKE", "لا، شكرًا"),
    "getting_ready": ("GETTING READY", "PRÉPARATION", "PREPARANDO", "VORBEREITUNG", "جارٍ التحضير"),
    "rate_before_exit": ("Enjoying Brackmoor? Rate it before you go.", "Vous aimez Brackmoor ? Notez-le avant de partir.",
                         "¿Te gusta Brackmoor? Valóralo antes de irte.", "Gefällt dir Brackmoor? Bewerte es, bevor du gehst.",
                         "هل تستمتع بـ Brackmoor؟ قيّمها قبل أن تغادر."),
    "like_game": ("Do you like the game?", "Vous aimez le jeu ?", "¿Te gusta el juego?", "Gefällt dir das Spiel?",
                  "هل تحب اللعبة؟"),
    "yes": ("YES", "OUI", "SÍ", "JA", "نعم"),
    "no": ("NO", "NON", "NO", "NEIN", "لا"),
    "quit": ("QUIT", "QUITTER", "SALIR", "BEENDEN", "خروج"),
    "new_games": ("NEW GAMES", "NOUVEAUX JEUX", "JUEGOS NUEVOS", "NEUE SPIELE", "ألعاب جديدة"),
    "try_this": ("TRY THIS", "ESSAYEZ", "PRUÉBALO", "PROBIER'S", "جرّب هذه"),
    "install": ("INSTALL", "INSTALLER", "INSTALAR", "INSTALLIEREN", "ثبّت"),
}


def mission_texts(k):
    n = k + 1
    return {
        "name": ("MISSION %d" % n, "MISSION %d" % n, "MISIÓN %d" % n, "MISSION %d" % n, "المهمة %d" % n),
        "levels": ("LEVELS %d-%d" % (40 * k + 1, 40 * k + 40), "NIVEAUX %d-%d" % (40 * k + 1, 40 * k + 40),
                   "NIVELES %d-%d" % (40 * k + 1, 40 * k + 40), "LEVEL %d-%d" % (40 * k + 1, 40 * k + 40),
                   "المستويات %d-%d" % (40 * k + 1, 40 * k + 40)),
        "finish": ("Finish mission %d to open it" % k, "Terminez la mission %d pour l'ouvrir" % k,
                   "Completa la misión %d para abrirla" % k, "Schließe Mission %d ab, um sie zu öffnen" % k,
                   "أكمل المهمة %d لفتحها" % k),
    }


def per_language(entry):
    """The texts list of a language_changer: index = language number."""
    en, fr, es, de, ar = entry
    return [en, en, fr, es, de, ar]
