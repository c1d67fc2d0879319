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

# The player's options panel (tools/common/player_options_ui.py), shared by
# the settings screen and the level's pause panel: captions and the names of
# the choices. Numbers and percentages read the same in every language.
OPTION_TEXTS = {
    "OPTIONS": ("OPTIONS", "OPTIONS", "OPCIONES", "OPTIONEN", "الخيارات"),
    "BACK": TEXTS["back"],
    "SCOPE AIM SPEED": ("SCOPE AIM SPEED", "VISÉE EN LUNETTE", "VELOCIDAD CON MIRA", "ZIELTEMPO IM VISIER",
                        "سرعة التصويب بالمنظار"),
    "INVERT LOOK": ("INVERT LOOK", "INVERSER LA VUE", "INVERTIR VISTA", "BLICK UMKEHREN", "عكس النظر"),
    "FIELD OF VIEW": ("FIELD OF VIEW", "CHAMP DE VISION", "CAMPO DE VISIÓN", "SICHTFELD", "مجال الرؤية"),
    "TOUCH LOOK": ("TOUCH LOOK", "VISÉE TACTILE", "VISTA TÁCTIL", "BLICK PER TOUCH", "النظر باللمس"),
    "MOUSE LOOK": ("MOUSE LOOK", "VISÉE SOURIS", "VISTA CON RATÓN", "BLICK PER MAUS", "النظر بالفأرة"),
    "LAYOUT": ("LAYOUT", "DISPOSITION", "DISPOSICIÓN", "ANORDNUNG", "التخطيط"),
    "CONTROL SIZE": ("CONTROL SIZE", "TAILLE DES COMMANDES", "TAMAÑO DE CONTROLES", "STEUERUNGSGRÖSSE",
                     "حجم أزرار التحكم"),
    "CONTROL OPACITY": ("CONTROL OPACITY", "OPACITÉ DES COMMANDES", "OPACIDAD DE CONTROLES", "DECKKRAFT",
                        "عتامة أزرار التحكم"),
    "CROSSHAIR ON ENEMY": ("CROSSHAIR ON ENEMY", "RÉTICULE SUR ENNEMI", "MIRA SOBRE ENEMIGO", "FADENKREUZ AM FEIND",
                           "التصويب على العدو"),
    "CROSSHAIR SIZE": ("CROSSHAIR SIZE", "TAILLE DU RÉTICULE", "TAMAÑO DE LA MIRA", "FADENKREUZGRÖSSE",
                       "حجم علامة التصويب"),
    "FRAME CAP": ("FRAME CAP", "LIMITE D'IMAGES", "LÍMITE DE FPS", "BILDRATENLIMIT", "حد الإطارات"),
    "FRAME COUNTER": ("FRAME COUNTER", "COMPTEUR D'IMAGES", "CONTADOR DE FPS", "FPS-ANZEIGE", "عداد الإطارات"),
    "QUALITY": ("QUALITY", "QUALITÉ", "CALIDAD", "QUALITÄT", "الجودة"),
    "ON": TEXTS["on"],
    "OFF": TEXTS["off"],
    "LEVEL'S OWN": ("LEVEL'S OWN", "DU NIVEAU", "DEL NIVEL", "DES LEVELS", "حسب المستوى"),
    "SMOOTH": ("SMOOTH", "FLUIDE", "SUAVE", "WEICH", "سلس"),
    "DIRECT": ("DIRECT", "DIRECTE", "DIRECTA", "DIREKT", "مباشر"),
    "AS A FINGER": ("AS A FINGER", "COMME UN DOIGT", "COMO UN DEDO", "WIE EIN FINGER", "كإصبع"),
    "RIGHT BUTTON": ("RIGHT BUTTON", "BOUTON DROIT", "BOTÓN DERECHO", "RECHTE TASTE", "الزر الأيمن"),
    "CAPTURED": ("CAPTURED", "CAPTURÉE", "CAPTURADO", "FESTGEHALTEN", "مؤشر مثبّت"),
    "RIGHT-HANDED": ("RIGHT-HANDED", "DROITIER", "DIESTRO", "RECHTSHÄNDER", "لليد اليمنى"),
    "LEFT-HANDED": ("LEFT-HANDED", "GAUCHER", "ZURDO", "LINKSHÄNDER", "لليد اليسرى"),
    "RED": ("RED", "ROUGE", "ROJO", "ROT", "أحمر"),
    "YELLOW": ("YELLOW", "JAUNE", "AMARILLO", "GELB", "أصفر"),
    "BLUE": ("BLUE", "BLEU", "AZUL", "BLAU", "أزرق"),
    "WHITE": ("WHITE", "BLANC", "BLANCO", "WEISS", "أبيض"),
    "UNLIMITED": ("UNLIMITED", "ILLIMITÉ", "ILIMITADO", "UNBEGRENZT", "غير محدود"),
    "LOW": ("LOW", "BASSE", "BAJA", "NIEDRIG", "منخفضة"),
    "MEDIUM": ("MEDIUM", "MOYENNE", "MEDIA", "MITTEL", "متوسطة"),
    "HIGH": ("HIGH", "HAUTE", "ALTA", "HOCH", "عالية"),
}


def option_text(english):
    """An options panel text in every language (a number as it stands)."""
    return OPTION_TEXTS.get(english, (english,) * 5)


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
