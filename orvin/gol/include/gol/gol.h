// The GOL touch-screen toolkit: the manager CGOL and every object kind. Other subsystems
// build and change screens only through CGOL's id API.
#pragma once

#include "gol/CGOL.h"
#include "gol/CGOLButton.h"
#include "gol/CGOLFont.h"
#include "gol/CGOLImage.h"
#include "gol/CGOLImageCache.h"
#include "gol/CGOLKeyboard.h"
#include "gol/CGOLList.h"
#include "gol/CGOLMediaWnd.h"
#include "gol/CGOLObject.h"
#include "gol/CGOLPicture.h"
#include "gol/CGOLRectangle.h"
#include "gol/CGOLSlider.h"
#include "gol/CGOLText.h"
#include "gol/CGOLVideo.h"
#include "gol/CGOLViewer.h"
#include "gol/CGOLWindow.h"
#include "gol/GOLD.h"
#include "gol/GOLFileAccess.h"
#include "gol/GOLNumber.h"
#include "gol/GOLString.h"
