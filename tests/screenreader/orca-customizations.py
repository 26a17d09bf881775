# Orca for the screen-reader test, loaded from the settings folder given with `orca -u`: no speech
# server, no braille and no sound, and every utterance written as a line `SPEECH OUTPUT: '...'` to
# the file named by ABITURIENT_ORCA_TRANSCRIPT, each one as soon as it is spoken.
import logging
import os

import orca.settings

orca.settings.speechServerFactory = None
orca.settings.enableBraille = False
orca.settings.enableSound = False

_transcript = logging.FileHandler(os.environ["ABITURIENT_ORCA_TRANSCRIPT"], encoding="utf-8")
_transcript.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(_transcript)
